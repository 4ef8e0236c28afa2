#pragma once
// MainSceneFixture: the game's own main scene loaded headless as the app loads it — the game's
// content, the engine systems in the app's order with the null renderer, preferences in memory —
// with a scripted finger on a screen of the given size, and the log captured from the load on.
// No frame has run yet. For game tests only (they link the game).

#include <filesystem>

#include <gtest/gtest.h>

#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/input/InputService.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/platform/PrefsStore.h"
#include "engine/registry/EngineComponents.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Content.h"
#include "engine/scene/LayerTable.h"
#include "engine/scene/SceneManager.h"
#include "engine/tasks/TaskScheduler.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/EventSystem.h"
#include "game/registry/GameComponents.h"
#include "tests/support/WorldFixture.h"

namespace testing_support {

class MainSceneFixture : public WorldFixture {
 protected:
  explicit MainSceneFixture(glm::vec2 screen) {
    engine::RegisterEngineComponents();
    RegisterGameComponents();
    previousRoot_ = engine::Content::root();
    engine::Content::SetRoot(std::filesystem::path(__FILE__).parent_path() / "../../content");
    world.AddSystem<engine::TaskScheduler>(world);
    world.AddSystem<engine::TweenSystem>();
    world.AddSystem<engine::PhysicsSystem>();
    world.AddSystem<engine::RenderSystem>(world);
    auto& input = world.AddSystem<engine::InputService>();
    finger = &input.AddSource<engine::ScriptedInput>();
    world.AddSystem<engine::EventSystem>(input);
    input.SetScreenSize(screen);
    scenes = &world.AddSystem<engine::SceneManager>();
    world.AddSystem<engine::PrefsStore>();
    engine::LoadLayerNames();
    EXPECT_TRUE(scenes->LoadBuildList());
    EXPECT_TRUE(scenes->LoadScene(0));
  }
  ~MainSceneFixture() override { engine::Content::SetRoot(previousRoot_); }

  engine::LogCapture log;  // a member, so it is there before the main scene loads
  engine::ScriptedInput* finger = nullptr;
  engine::SceneManager* scenes = nullptr;

 private:
  std::filesystem::path previousRoot_;
};

}  // namespace testing_support
