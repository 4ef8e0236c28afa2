#pragma once
// ProgressBar: a bar that fills toward a share, with a label such as "50 %".

#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Vellum::UI {

class ProgressBar : public engine::Component {
 public:
  /// A filled image.
  engine::Ref<engine::Image> bar;
  engine::Ref<engine::Text> text;
  std::string format = "{0} %";
  float fillDuration = 0.25f;

  /// Fills to progress (0…1); the label gets progress × 100.
  void SetProgress(float progress);
  /// Fills to current / count; the label gets current and count as arguments 0 and 1.
  void SetProgress(int current, int count);
  void ResetProgress() { SetProgress(0.0f); }

  void Fields(engine::FieldVisitor& f) override;

 private:
  void FillTo(float amount);
};

}  // namespace Vellum::UI
