#pragma once
// InputField: a one-line text box. A press on it gives it the focus (it becomes the event
// system's selected object); while focused it takes the frame's typed text and editing keys
// (Backspace, Delete, arrows, Home, End) at its caret. Return submits and gives up the focus,
// Escape only gives it up. The caret and the character limit count characters (code points),
// not bytes. What the content type does not allow is dropped, whether typed or set from code.

#include <string>

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace engine {

enum class InputContentType { Standard, IntegerNumber, DecimalNumber, Password };

/// Names for content files.
template <>
struct EnumNames<InputContentType> {
  static std::vector<EnumName> Get() {
    return {{"Standard", 0}, {"IntegerNumber", 1}, {"DecimalNumber", 2}, {"Password", 3}};
  }
};

class InputField : public Selectable, public SelectHandler, public UpdateSelectedHandler {
 public:
  /// Shows the text (as typed: tags are not applied; masked for passwords).
  Ref<Text> textComponent;
  /// Shown while the text is empty.
  Ref<Graphic> placeholder;
  InputContentType contentType = InputContentType::Standard;
  /// Characters at most; 0 for no limit.
  int characterLimit = 0;

  const std::string& text() const { return text_; }
  /// Filters by content type and limit; raises onValueChanged when the text changed.
  void SetText(std::string text);
  void SetTextWithoutNotify(std::string text);
  /// In characters from the start.
  int caretPosition() const { return caret_; }
  void SetCaretPosition(int position);
  bool isFocused() const { return focused_; }
  /// Gives it the focus (through the event system) / takes it away.
  void ActivateInputField();
  void DeactivateInputField();

  Event<const std::string&> onValueChanged;
  /// Return was pressed while focused.
  Event<const std::string&> onSubmit;
  /// The focus was lost, by Return, Escape, a press elsewhere or the field going away.
  Event<const std::string&> onEndEdit;

  void OnSelect() override;
  void OnDeselect() override;
  void OnUpdateSelected(const InputService& input) override;

  void Awake() override;
  /// Switched off or hidden while focused: the editing ends.
  void OnDisable() override;
  void OnValidate() override;
  void Fields(FieldVisitor& f) override;

 private:
  std::string Filter(std::string_view typed, const std::string& existing, int at) const;
  void Insert(std::string_view typed);
  void Erase(int from, int count);
  void Changed(bool notify);
  void UpdateDisplay();

  std::string text_;
  int caret_ = 0;
  bool focused_ = false;
};

}  // namespace engine
