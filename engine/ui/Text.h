#pragma once
// Text: a label. With richText on, tags in the text style parts of it (see RichText.h); the
// runs are parsed again only when the text, the size or the switch changes. Lines always wrap
// at the rectangle's width; verticalOverflow says what happens to lines below its bottom.

#include <string>
#include <vector>

#include "engine/ui/Alignment.h"
#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RichText.h"

namespace engine {

/// Truncate drops the lines that do not fit the label's height, whole; Overflow draws them
/// beyond its rectangle.
enum class VerticalOverflow { Truncate, Overflow };

/// Names for content files.
template <>
struct EnumNames<VerticalOverflow> {
  static std::vector<EnumName> Get() { return {{"Truncate", 0}, {"Overflow", 1}}; }
};

class Text : public Graphic {
 public:
  const std::string& text() const { return text_; }
  void SetText(std::string text);
  FontHandle font;
  float fontSize() const { return fontSize_; }
  void SetFontSize(float size);
  Alignment alignment = Alignment::TopLeft;
  VerticalOverflow verticalOverflow = VerticalOverflow::Truncate;
  bool richText() const { return richText_; }
  void SetRichText(bool on);

  /// The text in runs of one style; one unstyled run when rich text is off.
  const std::vector<TextRun>& runs() const;
  /// The text as shown, without tags.
  std::string displayedText() const;

  void Fields(FieldVisitor& f) override;
  void OnValidate() override { parsed_ = false; }

 private:
  std::string text_;
  float fontSize_ = 36.0f;
  bool richText_ = true;
  mutable std::vector<TextRun> runs_;
  mutable bool parsed_ = false;
};

}  // namespace engine
