#pragma once
// ISceneFaderAnimation: an animation that covers and uncovers the screen around a level load.

#include <functional>

namespace Vellum::SceneFaders {

class ISceneFaderAnimation {
 public:
  virtual ~ISceneFaderAnimation() = default;
  /// Plays the cover animation; callback (may be empty) runs once the screen is fully covered.
  virtual void Show(std::function<void()> callback) = 0;
  /// Plays the uncover animation; callback (may be empty) runs once the screen is fully open.
  virtual void Hide(std::function<void()> callback) = 0;
  virtual void ShowImmediately() = 0;
  virtual void HideImmediately() = 0;
};

}  // namespace Vellum::SceneFaders
