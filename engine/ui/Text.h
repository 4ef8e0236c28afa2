#pragma once
// Text: a label. With richText on, tags in the text style parts of it (see RichText.h); the
// runs are parsed again only when the text, the size or the switch changes.

#include <string>
#include <vector>

#include "engine/ui/Alignment.h"
#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RichText.h"

namespace engine {

class Text : public Graphic {
 public:
  const std::string& text() const { return text_; }
  void SetText(std::string text);
  FontHandle font;
  float fontSize() const { return fontSize_; }
  void SetFontSize(float size);
  Alignment alignment = Alignment::TopLeft;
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
