/*
 * Caches a label's parsed runs: the setters mark them stale, and runs() rebuilds them on the next
 * read.
 */
#include "engine/ui/Text.h"

namespace engine {

void Text::SetText(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  parsed_ = false;
}

void Text::SetFontSize(float size) {
  fontSize_ = size;
  // Percentage sizes were resolved against the old font size, so the runs must be parsed again.
  parsed_ = false;
}

void Text::SetRichText(bool on) {
  richText_ = on;
  parsed_ = false;
}

const std::vector<TextRun>& Text::runs() const {
  if (!parsed_) {
    if (richText_) {
      runs_ = ParseRichText(text_, fontSize_);
    } else {
      runs_.clear();
      // Empty text gives no runs at all, the same as ParseRichText.
      if (!text_.empty()) {
        TextRun run;
        run.text = text_;
        runs_.push_back(std::move(run));
      }
    }
    parsed_ = true;
  }
  return runs_;
}

std::string Text::displayedText() const {
  std::string out;
  for (const TextRun& run : runs()) out += run.text;
  return out;
}

void Text::Fields(FieldVisitor& f) {
  Graphic::Fields(f);
  f("text", text_);
  f("font", font);
  f("fontSize", fontSize_);
  f("alignment", alignment);
  f("verticalOverflow", verticalOverflow);
  f("richText", richText_);
}

}  // namespace engine
