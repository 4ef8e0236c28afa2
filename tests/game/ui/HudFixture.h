#pragma once
// HudFixture: a world with tasks, tweens, pointer input on a 1080 × 1920 screen, the saved state
// and a game controller that never starts by itself (tests raise its events), plus a screen-space
// canvas to put panels on and a journal of the controller's events.

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/InputService.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/RecordingHaptics.h"
#include "engine/tasks/TaskScheduler.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameC.h"
#include "game/core/SLS.h"
#include "game/core/SaveLoadSystem.h"
#include "tests/support/WorldFixture.h"

namespace hud_tests {

class HudFixture : public testing_support::WorldFixture {
 protected:
  HudFixture() {
    world.AddSystem<engine::TaskScheduler>(world);
    world.AddSystem<engine::TweenSystem>();
    auto& input = world.AddSystem<engine::InputService>();
    script = &input.AddSource<engine::ScriptedInput>();
    world.AddSystem<engine::EventSystem>(input);
    input.SetScreenSize({1080.0f, 1920.0f});
    previousHaptics = engine::Haptics::SetBackend(haptics);
    engine::Haptics::SetEnabled(true);

    engine::GameObject::Create("SaveLoadSystem").AddComponent<SaveLoadSystem>();
    game = &engine::GameObject::Create("GameC").AddComponent<GameC>();
    game->SetEnabled(false);
    game->OnShowFadeUI.Subscribe([this] { events.push_back("show fade"); });
    game->OnLevelStarted.Subscribe([this] { events.push_back("level started"); });

    canvas = &engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
  }
  ~HudFixture() override { engine::Haptics::SetBackend(previousHaptics); }

  /// A UI element under the canvas (or under parent) at the given place in reference pixels.
  engine::GameObject& Element(const std::string& name, glm::vec2 position, glm::vec2 size,
                              engine::Transform* parent = nullptr) {
    engine::GameObject& go = engine::GameObject::Create(name, parent ? parent : &canvas->transform());
    auto& rt = go.AddComponent<engine::RectTransform>();
    rt.SetAnchors({0, 0}, {0, 0});
    rt.SetPivot({0.5f, 0.5f});
    rt.SetSizeDelta(size);
    rt.SetAnchoredPosition(position);
    return go;
  }

  /// Presses and releases the middle of the element, then lets the frames pass.
  void Click(const engine::GameObject& element) {
    const auto corners = engine::AsRectTransform(&element.transform())->GetWorldCorners();
    const glm::vec2 centre = (glm::vec2(corners[0]) + glm::vec2(corners[2])) / 2.0f;
    script->Press(centre).NextFrame().Release();
    Step(2);
  }

  /// Steps about `seconds` of game time (whole frames, rounded up).
  void Wait(double seconds) { Step(static_cast<int>(std::ceil(seconds / kFrame - 1e-9))); }

  SaveLoadData& Data() { return *SLS::Data(); }

  engine::ScriptedInput* script = nullptr;
  std::shared_ptr<engine::RecordingHaptics> haptics = std::make_shared<engine::RecordingHaptics>();
  std::shared_ptr<engine::HapticsBackend> previousHaptics;
  GameC* game = nullptr;
  engine::GameObject* canvas = nullptr;
  std::vector<std::string> events;
};

}  // namespace hud_tests
