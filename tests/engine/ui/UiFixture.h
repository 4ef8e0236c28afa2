#pragma once
// A world with scripted input, the event system and one screen-space canvas.

#include <gtest/gtest.h>

#include "engine/input/InputService.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/WorldFixture.h"

namespace ui_tests {

class UiFixture : public testing_support::WorldFixture {
 protected:
  UiFixture()
      : input(world.AddSystem<engine::InputService>()),
        script(input.AddSource<engine::ScriptedInput>()),
        events(world.AddSystem<engine::EventSystem>(input)) {
    input.SetScreenSize({1080.0f, 1920.0f});
    canvas = &engine::GameObject::Create("Canvas").AddComponent<engine::Canvas>();
  }

  /// A child element of the given size, centred on its parent unless told otherwise.
  engine::RectTransform& Element(const std::string& name, engine::Transform* parent, glm::vec2 size,
                                 glm::vec2 anchor = glm::vec2(0.5f), glm::vec2 pivot = glm::vec2(0.5f),
                                 glm::vec2 anchoredPosition = glm::vec2(0.0f)) {
    engine::GameObject& go = engine::GameObject::Create(name, parent ? parent : &canvas->transform());
    auto& rt = go.AddComponent<engine::RectTransform>();
    rt.SetAnchors(anchor, anchor);
    rt.SetPivot(pivot);
    rt.SetSizeDelta(size);
    rt.SetAnchoredPosition(anchoredPosition);
    return rt;
  }

  engine::Image& ImageElement(const std::string& name, engine::Transform* parent, glm::vec2 size,
                              glm::vec2 anchoredPosition = glm::vec2(0.0f)) {
    engine::RectTransform& rt = Element(name, parent, size, glm::vec2(0.5f), glm::vec2(0.5f), anchoredPosition);
    return rt.gameObject().AddComponent<engine::Image>();
  }

  /// A press and release at one point, over two frames.
  void Click(glm::vec2 at) {
    script.Press(at).NextFrame().Release();
    Step(2);
  }

  /// The screen centre at 1080 x 1920.
  static constexpr glm::vec2 kCentre{540.0f, 960.0f};

  engine::InputService& input;
  engine::ScriptedInput& script;
  engine::EventSystem& events;
  engine::Canvas* canvas = nullptr;
};

}  // namespace ui_tests
