#pragma once
// SceneFaderContoller: the gate of the level cycle. It covers the screen when the game asks for
// a level, lets the load start only once the screen is covered, uncovers it when the level has
// arrived, and blocks pointer input behind the overlay all the while.

#include <string_view>

#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "game/scene_faders/BaseSceneFaderAnimation.h"

namespace Vellum::SceneFaders {

class SceneFaderContoller final : public engine::Component {
 public:
  /// Fader of the other mobile platform; never read.
  engine::Ref<BaseSceneFaderAnimation> iosFader;
  /// The object whose fader animation is used.
  engine::Ref<BaseSceneFaderAnimation> androidFader;

  void Awake() override;
  void Start() override;
  void Fields(engine::FieldVisitor& f) override {
    f("iosFader", iosFader);
    f("androidFader", androidFader);
  }

  void Show();
  void Hide();
  void ShowImmediately();
  void HideImmediately();

  /// Before the controller starts: drives a copy of the named fader template, placed under the
  /// controller, instead of the configured fader (whose object is switched off). False, logged,
  /// when the template is missing or holds no fader animation; the configured one stays.
  bool UseFaderTemplate(std::string_view templateName);

 private:
  void GameC_OnLevelStartLoading();
  void GameC_OnLevelLoaded(int levelNumber);
  bool Ready() const;

  engine::Ref<engine::Component> faderComponent;  // the component behind `fader`, for its liveness
  ISceneFaderAnimation* fader = nullptr;
  engine::Ref<engine::CanvasGroup> canvasGroup;
};

}  // namespace Vellum::SceneFaders
