// playshots: plays the first level in a window with a scripted finger and writes a screenshot
// of one moment: "start" (the unit waiting at the start), "drag" (mid-run, just after a drag to
// the right) or "finish" (the finish view, a second after the finish line).
//
// A level number after the size plays that level instead of the first.
//
//   SDL_VIDEODRIVER=offscreen build/tools/playshots/playshots drag /tmp/drag.png [width height [level]]

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/FrameLoop.h"
#include "app/MainScene.h"
#include "app/Options.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/InputService.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/platform/PrefsStore.h"
#include "engine/scene/SceneManager.h"
#include "engine/tasks/TaskScheduler.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/EventSystem.h"
#include "game/core/GameC.h"
#include "game/units/Player.h"

namespace {

constexpr int kLoadFrames = 150;  // the level is loaded and uncovered by then

int Play(const std::string& shot, const app::Options& options) {
  engine::World world;
  app::RegisterComponents();
  auto& input = app::AddGameSystems(world);
  world.AddSystem<engine::PrefsStore>();  // in memory: the player's own saved game stays untouched
  std::unique_ptr<app::FrameLoop> loop = app::MakeFrameLoop(world, options);
  if (!loop) return 1;
  auto& finger = input.AddSource<engine::ScriptedInput>();
  app::LoadMainScene(world, options);

  const float width = static_cast<float>(options.width);
  const float height = static_cast<float>(options.height);
  int frames = kLoadFrames;
  const auto Run = [&](int count, bool last) {
    for (int i = 0; i < count; ++i) {
      if (!loop->RunFrame(last && i + 1 == count)) return false;
    }
    return !last || loop->Finish();  // the last frame's screenshot is written here
  };
  if (shot == "start") return Run(frames, true) ? 0 : 1;

  Run(frames, false);
  finger.Press({width * 0.5f, height * 0.3f});
  if (shot == "drag") {
    Run(60, false);
    // A third of the screen to the right, over a quarter of a second.
    for (int i = 1; i <= 15; ++i) finger.MoveTo({width * (0.5f + 0.33f * i / 15.0f), height * 0.3f}).NextFrame();
    return Run(20, true) ? 0 : 1;
  }
  finger.Release();
  // The finish line object marks the finish; crossing it turns the camera to the finish view.
  float finishZ = 110.0f;
  world.ForEachObject(
      [&](engine::GameObject& go) {
        if (go.name() == "FinishLine") finishZ = go.transform().position().z;
      },
      false);
  for (int i = 0; i < 60 * 30; ++i) {
    GameC* game = GameC::Instance();
    Player* player = game ? game->Player() : nullptr;
    if (!player) break;
    if (!player->Finished() && player->transform().position().z >= finishZ) player->Finish();
    if (player->Finished()) return Run(60, true) ? 0 : 1;
    if (!Run(1, false)) return 1;
  }
  engine::Log::Error("The player never reached the finish line");
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: playshots start|drag|finish FILE.png [width height [level]]\n");
    return 2;
  }
  app::Options options;
  options.screenshot = argv[2];
  if (argc >= 5) {
    options.width = std::atoi(argv[3]);
    options.height = std::atoi(argv[4]);
  }
  if (argc >= 6 && std::atoi(argv[5]) > 0) options.level = std::atoi(argv[5]);
  return Play(argv[1], options);
}
