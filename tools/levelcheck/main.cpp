// levelcheck: plays level scenes headless with the built-in player and a fixed seed, and says
// whether each one is sound: it loads without an error line and the built-in player wins it
// within the time limit. Prints one row per level: level, result, time, ropes at the finish,
// coins picked up. Exits 0 only when every level passed.
//
// With --trace it also prints where the unit is twice a second, to see where a level goes wrong.
//
//   build/tools/levelcheck/levelcheck [--seed 7] [--limit 60] [--trace] levels/level1 [levels/level2 ...]

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Autoplay.h"
#include "app/FrameLoop.h"
#include "app/MainScene.h"
#include "app/Options.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/InputService.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/PrefsStore.h"
#include "engine/scene/Content.h"
#include "engine/scene/SceneManager.h"
#include "engine/tasks/TaskScheduler.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/EventSystem.h"
#include "game/core/GameC.h"
#include "game/core/SLS.h"
#include "game/core/SaveLoadData.h"
#include "game/units/Player.h"

namespace {

constexpr double kFrameTime = 1.0 / 60.0;
// Loading and the fade take a few seconds before the first touch; more means the level never started.
constexpr double kStartLimit = 15.0;

struct Outcome {
  std::string result = "not started";
  double seconds = 0.0;  ///< from the first touch to the end of the level
  std::optional<int> ropesAtFinish;
  int coins = 0;
  int errors = 0;
  bool passed = false;
};

int Coins() {
  const SaveLoadData* data = SLS::Data();
  return data ? data->Game.Coins.Value() : 0;
}

Outcome Check(const std::string& scene, std::uint32_t seed, double limit, bool trace) {
  Outcome outcome;
  const int errorSink = engine::Log::AddSink([&outcome](const engine::LogEntry& entry) {
    if (entry.level == engine::LogLevel::Error) ++outcome.errors;
  });
  {
    engine::World world;
    engine::Random::InitState(seed);
    app::AddGameSystems(world);
    world.AddSystem<engine::PrefsStore>();  // in memory: every check starts from a new game
    app::Options options;
    options.headless = true;
    options.autoplay = true;
    options.seed = seed;
    options.scene = scene;
    std::unique_ptr<app::FrameLoop> loop = app::MakeFrameLoop(world, options);
    app::StartAutoplay(world);
    if (loop && app::LoadMainScene(world, options)) {
      bool started = false;
      bool ended = false;
      int coinsAtStart = 0;
      double startedAt = 0.0;
      double now = 0.0;
      int traceFrame = 0;
      GameC* game = GameC::Instance();
      if (game) {
        game->OnLevelStarted.Subscribe([&] {
          if (started) return;
          started = true;
          startedAt = now;
          coinsAtStart = Coins();
          outcome.result = "running";
        });
        game->OnLevelEnd.Subscribe([&](bool win) {
          if (ended) return;
          ended = true;
          outcome.result = win ? "won" : "lost";
          outcome.seconds = now - startedAt;
          outcome.coins = Coins() - coinsAtStart;
        });
      }
      while (game && !ended) {
        loop->RunFrame(false);
        now += kFrameTime;
        if (Player* player = game->Player()) {
          if (player->Finished() && !outcome.ropesAtFinish) outcome.ropesAtFinish = player->Level();
          if (trace && started && ++traceFrame % 30 == 0) {
            const glm::vec3 p = player->transform().position();
            std::printf("%6.1fs  x %5.2f  z %6.1f  ropes %d\n", now - startedAt, p.x, p.z, player->Level());
          }
        }
        if (!started && now > kStartLimit) break;
        if (started && now - startedAt > limit) {
          outcome.result = "too slow";
          outcome.seconds = now - startedAt;
          outcome.coins = Coins() - coinsAtStart;
          break;
        }
      }
    }
  }
  engine::Log::RemoveSink(errorSink);
  outcome.passed = outcome.result == "won" && outcome.errors == 0;
  return outcome;
}

}  // namespace

int main(int argc, char** argv) {
  std::uint32_t seed = 7;
  double limit = 60.0;
  bool trace = false;
  std::vector<std::string> scenes;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--seed" && i + 1 < argc) {
      seed = static_cast<std::uint32_t>(std::strtoul(argv[++i], nullptr, 10));
    } else if (arg == "--limit" && i + 1 < argc) {
      limit = std::strtod(argv[++i], nullptr);
    } else if (arg == "--trace") {
      trace = true;
    } else {
      scenes.push_back(arg);
    }
  }
  if (scenes.empty()) {
    std::fprintf(stderr, "usage: levelcheck [--seed N] [--limit SECONDS] [--trace] SCENE...\n");
    return 2;
  }
  app::RegisterComponents();
  if (const std::filesystem::path content = engine::FindContentFolder(); !content.empty()) {
    engine::Content::SetRoot(content);
  }
  std::vector<Outcome> outcomes;
  for (const std::string& scene : scenes) outcomes.push_back(Check(scene, seed, limit, trace));

  bool allPassed = true;
  std::printf("\n%-22s %-12s %7s %6s %6s %7s\n", "level", "result", "time", "ropes", "coins", "errors");
  for (std::size_t i = 0; i < scenes.size(); ++i) {
    const Outcome& o = outcomes[i];
    const std::string ropes = o.ropesAtFinish ? std::to_string(*o.ropesAtFinish) : "-";
    std::printf("%-22s %-12s %6.1fs %6s %6d %7d%s\n", scenes[i].c_str(), o.result.c_str(), o.seconds, ropes.c_str(),
                o.coins, o.errors, o.passed ? "" : "  FAILED");
    allPassed = allPassed && o.passed;
  }
  return allPassed ? 0 : 1;
}
