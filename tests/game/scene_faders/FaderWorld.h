#pragma once
// A world with timed tasks, tweens and a screen-space canvas of 1080 x 1920 pixels, with
// helpers that build UI objects, time the callbacks of a fader and step until something holds.

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Screen.h"
#include "engine/tasks/TaskScheduler.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/WorldFixture.h"

namespace fader_test {

class FaderWorld : public testing_support::WorldFixture {
 protected:
  FaderWorld() {
    engine::Screen::SetSizeInternal(1080, 1920, false);
    world.AddSystem<engine::TaskScheduler>(world);
    world.AddSystem<engine::TweenSystem>();
    canvas = &engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
  }

  engine::GameObject& Ui(const std::string& name, engine::GameObject* parent = nullptr) {
    engine::GameObject& go = engine::GameObject::Create(name, &(parent ? parent : canvas)->transform());
    go.AddComponent<engine::RectTransform>();
    return go;
  }
  engine::Image& UiImage(const std::string& name, engine::GameObject* parent = nullptr) {
    return Ui(name, parent).AddComponent<engine::Image>();
  }

  /// A callback that notes the game time it was called at (negative: not yet) and how often.
  struct Callback {
    double at = -1.0;
    int calls = 0;
  };
  std::function<void()> Note(Callback& c) {
    return [&c] {
      c.at = engine::Time::time();
      ++c.calls;
    };
  }

  /// Steps until pred holds, at most maxFrames; says whether it held.
  bool StepUntil(const std::function<bool()>& pred, int maxFrames = 600) {
    for (int i = 0; i < maxFrames; ++i) {
      if (pred()) return true;
      Step();
    }
    return pred();
  }
  void StepSeconds(double seconds) { Step(static_cast<int>(seconds * 60.0 + 0.5)); }

  engine::GameObject* canvas = nullptr;
};

}  // namespace fader_test
