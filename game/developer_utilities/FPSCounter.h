#pragma once
// FPSCounter: the frame-rate label of the QA console, refreshed every `refresh` seconds.

#include <string>

#include "engine/ui/Text.h"

namespace Vellum::DeveloperUtilities {

class FPSCounter : public engine::Component {
 public:
  static constexpr const char* DisplayFormat = "{0} FPS";
  engine::Ref<engine::Text> fpsText;
  float timer = 0.0f;
  /// Seconds between refreshes.
  float refresh = 0.5f;

  float AverageFramerate() const { return averageFramerate; }

  /// Takes the label on the same object.
  void OnValidate() override;
  void Update() override;

  void Fields(engine::FieldVisitor& f) override;

 private:
  float averageFramerate = 0.0f;
};

}  // namespace Vellum::DeveloperUtilities
