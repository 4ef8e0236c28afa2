// showcaseshots: plays the rope showcase (three runners side by side, one per kind of trail) in
// an offscreen window with a scripted finger and writes a screenshot `FRAMES` frames after the
// run started. The finger holds still for the first second, swerves a lane's width to the right
// and back to the left (the curve) while the runners reach the bump at about 3.5 s.
//
//   SDL_VIDEODRIVER=offscreen build/tools/showcaseshots/showcaseshots 200 /tmp/shot.png
//       [--view game|high|side] [--width W --height H] [--scene NAME]
//

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/FrameLoop.h"
#include "app/MainScene.h"
#include "app/Options.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/input/InputService.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/platform/PrefsStore.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneManager.h"
#include "engine/tasks/TaskScheduler.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/EventSystem.h"
#include "game/core/GameC.h"
#include "game/units/CameraController.h"
#include "game/units/Player.h"

namespace {

constexpr int kLoadFrames = 150;  // the scene is loaded and uncovered by then

// The finger's share of the screen width at a frame of the run: still, then one slow S.
float FingerX(int frame) {
  constexpr int kStart = 60;
  constexpr int kLength = 150;
  if (frame < kStart || frame > kStart + kLength) return 0.5f;
  const float t = static_cast<float>(frame - kStart) / kLength;
  return 0.5f + 0.12f * std::sin(t * 2.0f * 3.14159265f);
}

enum class View { Game, High, Side };

// The high view looks down the track over all three runners from above and behind; the side
// view looks at them across the track from the left, low, so the bump shows in the trails.
void PlaceCamera(View view) {
  GameC* game = GameC::Instance();
  Player* middle = game ? game->Player() : nullptr;
  engine::Camera* camera = engine::Camera::main();
  if (!middle || !camera) return;
  const glm::vec3 at = middle->transform().position();
  if (view == View::High) {
    camera->transform().SetPosition({at.x * 0.5f, at.y + 17.0f, at.z - 13.0f});
    camera->transform().LookAt(glm::vec3(at.x * 0.5f, at.y - 1.0f, at.z - 1.0f));
  } else {
    camera->transform().SetPosition({-26.0f, 5.0f, at.z - 5.0f});
    camera->transform().LookAt(glm::vec3(0.0f, 1.0f, at.z - 5.0f));
  }
}

int Shoot(int frames, View view, const app::Options& options) {
  engine::World world;
  engine::Random::InitState(7);
  app::RegisterComponents();
  auto& input = app::AddGameSystems(world);
  world.AddSystem<engine::PrefsStore>();  // in memory: the player's own saved game stays untouched
  std::unique_ptr<app::FrameLoop> loop = app::MakeFrameLoop(world, options);
  if (!loop) return 1;
  auto& finger = input.AddSource<engine::ScriptedInput>();
  app::LoadMainScene(world, options);

  for (int i = 0; i < kLoadFrames; ++i) loop->RunFrame(false);
  GameC* game = GameC::Instance();
  if (auto* follow = view != View::Game && game ? game->CameraController() : nullptr) follow->SetEnabled(false);
  const float width = static_cast<float>(options.width);
  const float y = static_cast<float>(options.height) * 0.3f;
  finger.Press({width * FingerX(0), y});
  for (int frame = 0; frame < frames; ++frame) {
    finger.MoveTo({width * FingerX(frame), y}).NextFrame();
    if (view != View::Game) PlaceCamera(view);
    if (!loop->RunFrame(frame + 1 == frames)) return 1;
  }
  return loop->Finish() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(
        stderr, "usage: showcaseshots FRAMES FILE.png [--view game|high|side] [--width W --height H] [--scene NAME]\n");
    return 2;
  }
  app::Options options;
  options.screenshot = argv[2];
  options.scene = "showcase/ropes";
  options.frameTime = 1.0 / 60.0;  // the same moment on every run
  View view = View::Game;
  for (int i = 3; i + 1 < argc; i += 2) {
    const std::string key = argv[i];
    if (key == "--view") {
      const std::string name = argv[i + 1];
      view = name == "high" ? View::High : name == "side" ? View::Side : View::Game;
    }
    if (key == "--width") options.width = std::atoi(argv[i + 1]);
    if (key == "--height") options.height = std::atoi(argv[i + 1]);
    if (key == "--scene") options.scene = argv[i + 1];
  }
  return Shoot(std::atoi(argv[1]), view, options);
}
