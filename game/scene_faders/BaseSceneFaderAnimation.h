#pragma once
// BaseSceneFaderAnimation: the scene component every fader animation derives from.

#include "engine/core/Component.h"
#include "game/scene_faders/ISceneFaderAnimation.h"

namespace Vellum::SceneFaders {

class BaseSceneFaderAnimation : public engine::Component, public ISceneFaderAnimation {
 public:
  void Hide(std::function<void()> callback) override = 0;
  void HideImmediately() override = 0;
  void Show(std::function<void()> callback) override = 0;
  void ShowImmediately() override = 0;
};

}  // namespace Vellum::SceneFaders
