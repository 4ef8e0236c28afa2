#include "game/ui/progress/ProgressBar.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/Format.h"

namespace Vellum::UI {

void ProgressBar::SetProgress(float progress) {
  FillTo(progress);
  if (text) text->SetText(engine::Format(format, progress * 100.0f));
}

void ProgressBar::SetProgress(int current, int count) {
  // A count of 0 would fill with a NaN; an empty bar says the same.
  FillTo(count != 0 ? static_cast<float>(current) / static_cast<float>(count) : 0.0f);
  if (text) text->SetText(engine::Format(format, current, count));
}

void ProgressBar::FillTo(float amount) {
  if (bar) engine::tween::Fill(*bar, amount, fillDuration);
}

void ProgressBar::Fields(engine::FieldVisitor& f) {
  f("bar", bar);
  f("text", text);
  f("format", format);
  f("fillDuration", fillDuration);
}

}  // namespace Vellum::UI
