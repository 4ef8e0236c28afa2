// ropeshots: plays the first level in an offscreen window with a scripted finger, gives the player
// a number of ropes and writes a screenshot of one moment:
//   straight  running straight ahead, the bounce of the last gain long settled
//   turn      just after a swerve to the right, the trail still bent
//   bounce    a moment after the last rope was gained, the wave running down the ropes
//   throw     a moment after the player lost three ropes to a hit
//
//   SDL_VIDEODRIVER=offscreen build/tools/ropeshots/ropeshots turn 25 /tmp/turn.png [--content DIR]
//       [--width W --height H]

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/FrameLoop.h"
#include "app/MainScene.h"
#include "app/Options.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/input/InputService.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/platform/PrefsStore.h"
#include "engine/render/Camera.h"
#include "engine/scene/Content.h"
#include "engine/scene/SceneManager.h"
#include "engine/tasks/TaskScheduler.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/EventSystem.h"
#include "game/core/GameC.h"
#include "game/units/CameraController.h"
#include "game/units/Player.h"

namespace {

constexpr int kLoadFrames = 150;  // the level is loaded and uncovered by then

int Shoot(const std::string& shot, int ropes, const app::Options& options) {
  engine::World world;
  engine::Random::InitState(7);
  app::RegisterComponents();
  auto& input = app::AddGameSystems(world);
  world.AddSystem<engine::PrefsStore>();  // in memory: the player's own saved game stays untouched
  std::unique_ptr<app::FrameLoop> loop = app::MakeFrameLoop(world, options);
  if (!loop) return 1;
  auto& finger = input.AddSource<engine::ScriptedInput>();
  app::LoadMainScene(world, options);

  Player* player = nullptr;
  bool ownCamera = false;
  const auto Run = [&](int count, bool last) {
    for (int i = 0; i < count; ++i) {
      // Without the game's follow camera the shot keeps the player in view by itself.
      engine::Camera* camera = engine::Camera::main();
      if (ownCamera && camera && player) {
        const glm::vec3 at = player->transform().position();
        camera->transform().SetPosition({at.x * 0.5f, 7.5f, at.z - 9.0f});
        camera->transform().LookAt(glm::vec3(at.x * 0.7f, 0.0f, at.z + 4.0f));
      }
      if (!loop->RunFrame(last && i + 1 == count)) return false;
    }
    return true;
  };
  Run(kLoadFrames, false);
  GameC* game = GameC::Instance();
  player = game ? game->Player() : nullptr;
  if (!player) {
    engine::Log::Error("No player on the first level");
    return 1;
  }
  ownCamera = game->CameraController() == nullptr;
  const float width = static_cast<float>(options.width);
  const float height = static_cast<float>(options.height);
  finger.Press({width * 0.5f, height * 0.3f});
  for (int i = player->Level(); i < ropes - (shot == "bounce" ? 1 : 0); ++i) player->AddRope(-1);
  const auto Shot = [&](int frames) { return Run(frames, true) && loop->Finish() ? 0 : 1; };
  if (shot == "bounce") {
    Run(60, false);
    player->AddRope(-1);
    return Shot(14);
  }
  Run(90, false);
  if (shot == "straight") return Shot(1);
  if (shot == "turn") {
    // A third of the screen to the right over half a second, then straight on for a moment.
    for (int i = 1; i <= 30; ++i) finger.MoveTo({width * (0.5f + 0.33f * i / 30.0f), height * 0.3f}).NextFrame();
    return Shot(45);
  }
  if (shot == "throw") {
    player->TakeDamage(3, player->transform().position(), true);
    return Shot(12);
  }
  engine::Log::Error("Unknown shot '" + shot + "': straight, turn, bounce or throw");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr,
                 "usage: ropeshots straight|turn|bounce|throw ROPES FILE.png [--content DIR] [--width W --height H]\n");
    return 2;
  }
  app::Options options;
  options.screenshot = argv[3];
  for (int i = 4; i + 1 < argc; i += 2) {
    const std::string key = argv[i];
    if (key == "--content") engine::Content::SetRoot(argv[i + 1]);
    if (key == "--width") options.width = std::atoi(argv[i + 1]);
    if (key == "--height") options.height = std::atoi(argv[i + 1]);
  }
  return Shoot(argv[1], std::atoi(argv[2]), options);
}
