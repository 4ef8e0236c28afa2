/*
 * Runs the whole game on the test level from one function and collects what happened. Play builds
 * the world and its systems, loads the scene, then steps the frame loop while it feeds the
 * scripted finger and samples the player before each frame. The level's end arrives through a
 * subscription that sets flags in the result, which the loop reads on its next pass. The journal
 * is read back from the data folder only after the loop is gone.
 */
#include "tools/trackrun/src/TrackRun.h"

#include <fstream>
#include <memory>
#include <optional>

#include <nlohmann/json.hpp>

#include "app/FrameLoop.h"
#include "app/MainScene.h"
#include "app/Options.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/input/InputService.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/PrefsStore.h"
#include "engine/scene/Content.h"
#include "engine/scene/SceneManager.h"
#include "engine/tasks/TaskScheduler.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/EventSystem.h"
#include "game/analytics/AnalyticsServices.h"
#include "game/core/GameC.h"
#include "game/units/Player.h"

namespace trackrun {
namespace {

constexpr int kLoadFrames = 150;        // the level is loaded and uncovered by then
// This caps all passes of the loop, so the kLoadFrames before the tap count towards the 7200.
constexpr int kMaxFrames = 60 * 120;    // two minutes of play
constexpr int kFramesAfterEnd = 120;    // the end screen comes up
constexpr float kBigEnemyLaneX = 3.0f;  // where the big enemy weaves
constexpr float kSteerFromZ = 80.0f;    // the drag starts once the unit is this far along
constexpr int kSteerFrames = 20;
constexpr float kSideSpeed = 7.0f;  // the player template's sideways distance per screen width

// Parsing runs without exceptions: a broken line comes back as a discarded value, fails is_object
// and is skipped. A missing file gives an empty list. Both fields must hold strings, or get
// throws.
std::vector<std::string> ReadJournal(const std::filesystem::path& file) {
  std::vector<std::string> calls;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) {
    const auto entry = nlohmann::json::parse(line, nullptr, false);
    if (entry.is_object() && entry.contains("service") && entry.contains("call")) {
      calls.push_back(entry["service"].get<std::string>() + "." + entry["call"].get<std::string>());
    }
  }
  return calls;
}

// Null until both the game and its player exist, so Play asks again on every pass and checks the
// answer.
Player* CurrentPlayer() {
  GameC* game = GameC::Instance();
  return game ? game->Player() : nullptr;
}

}  // namespace

RunResult Play(const RunSettings& settings) {
  using namespace Vellum::Analytics;
  app::Options options;
  options.headless = settings.headless;
  options.width = settings.width;
  options.height = settings.height;
  options.screenshot = settings.screenshot;
  options.scene = "test/track";
  options.dataDir = settings.dataDir.string();

  engine::World world;
  engine::Random::InitState(options.seed);
  app::RegisterComponents();
  if (const std::filesystem::path content = engine::FindContentFolder(); !content.empty()) {
    engine::Content::SetRoot(content);
  }
  auto& input = app::AddGameSystems(world);
  std::filesystem::create_directories(settings.dataDir);
  world.AddSystem<engine::PrefsStore>(settings.dataDir / "prefs.json");
  const std::filesystem::path journalFile = settings.dataDir / "analytics.jsonl";
  world.AddSystem<AnalyticsServices>(AnalyticsBackendSet::Journal(std::make_shared<AnalyticsJournal>(journalFile)),
                                     AnalyticsSettings{}, "trackrun");
  std::unique_ptr<app::FrameLoop> loop = app::MakeFrameLoop(world, options);
  RunResult result;
  if (!loop) return result;
  auto& finger = input.AddSource<engine::ScriptedInput>();
  app::LoadMainScene(world, options);
  if (GameC* game = GameC::Instance()) {
    game->OnLevelEnd.Subscribe([&result](bool win) {
      result.ended = true;
      result.won = win;
    });
  }

  const float width = static_cast<float>(settings.width);
  const float fingerY = static_cast<float>(settings.height) * 0.3f;
  // With a stopFrame the run goes on to that frame even if the level ends earlier.
  const int lastFrame = settings.stopFrame >= 0 ? settings.stopFrame : kMaxFrames;
  int endFrame = -1;
  int steerFrame = -1;
  for (int frame = 0; frame < lastFrame; ++frame) {
    if (frame == kLoadFrames) {
      finger.Press({width * 0.5f, fingerY});
      // NextFrame puts the release one frame after the press, making a tap. The other script keeps
      // the finger down, since its drag starts from this press.
      if (settings.script == Script::Straight) finger.NextFrame().Release();
    }
    Player* player = CurrentPlayer();
    if (settings.script == Script::IntoEnemy && steerFrame < 0 && player &&
        player->transform().position().z >= kSteerFromZ) {
      steerFrame = frame;
      // One drag that carries the unit into the big enemy's lane, then the finger lifts.
      const float dragPixels = (kBigEnemyLaneX - player->transform().position().x) / kSideSpeed * width;
      // With the unit at x 0 and a width of 540, dragPixels is 3 / 7 * 540, about 231, so the
      // finger goes from 270 to about 501 in 20 steps. All steps are scripted in this one pass,
      // and steerFrame keeps it from happening twice.
      for (int i = 1; i <= kSteerFrames; ++i) {
        finger.MoveTo({width * 0.5f + dragPixels * static_cast<float>(i) / kSteerFrames, fingerY}).NextFrame();
      }
      finger.Release();
    }
    // Only changes are stored: levels 5, 5, 4, 4, 5 on successive passes become 5, 4, 5.
    if (player && (result.levels.empty() || result.levels.back() != player->Level())) {
      result.levels.push_back(player->Level());
    }
    // Zero means no death noted yet, so the first position seen after death is kept.
    if (player && player->Dead() && result.deathZ == 0.0f) result.deathZ = player->transform().position().z;
    // If the level ends while frame 1000 runs, endFrame becomes 1001 and the last frame is 1121,
    // unless the cap comes first.
    if (result.ended && endFrame < 0) endFrame = frame;
    const bool last =
        frame + 1 == lastFrame || (settings.stopFrame < 0 && endFrame >= 0 && frame >= endFrame + kFramesAfterEnd);
    if (!loop->RunFrame(last)) break;
    result.frames = frame + 1;
    if (last) break;
  }
  // Ends the loop while the world it was made from still exists, ahead of the flush and the
  // journal read.
  loop.reset();
  world.GetSystem<engine::PrefsStore>()->Flush();
  result.journal = ReadJournal(journalFile);
  return result;
}

}  // namespace trackrun
