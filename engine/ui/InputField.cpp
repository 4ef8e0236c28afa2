/*
 * Edits one line of UTF-8 text whose caret and limit count characters while the string is indexed
 * in bytes. Typed text runs from OnUpdateSelected through Insert to Filter, and text set from code
 * or loaded passes Filter as well. Edits and the setters end in Changed, which refreshes the
 * labels before it tells listeners. Editing starts in OnSelect and ends in OnDeselect, and keys
 * are taken only in between.
 */
#include "engine/ui/InputField.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/input/InputService.h"
#include "engine/ui/EventSystem.h"

namespace engine {
namespace {

// Continuation bytes have the bit form 10xxxxxx: in é (C3 A9) the mask turns C3 into C0, a lead
// byte, and A9 into 80.
bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

int CharCount(std::string_view s) {
  return static_cast<int>(std::count_if(s.begin(), s.end(), [](char c) { return !IsContinuation(c); }));
}

/// Byte offset of the character at index (the end for index >= count).
std::size_t ByteOffset(std::string_view s, int index) {
  int seen = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (!IsContinuation(s[i])) {
      // In "aéb" index 2 gives byte 3, as é takes two bytes. A negative index never matches and
      // gives the end.
      if (seen == index) return i;
      ++seen;
    }
  }
  return s.size();
}

/// Splits UTF-8 into characters (a lead byte with its continuation bytes).
template <class Fn>
void ForEachChar(std::string_view s, Fn&& fn) {
  std::size_t i = 0;
  while (i < s.size()) {
    // At least one byte is taken each round, so a stray continuation byte at the front cannot
    // stall the loop.
    std::size_t j = i + 1;
    while (j < s.size() && IsContinuation(s[j])) ++j;
    fn(s.substr(i, j - i));
    i = j;
  }
}

}  // namespace

// Returns the part of typed that may be inserted into existing before character at; existing
// itself is not changed. The setters pass an empty existing text, so their whole string is judged
// afresh.
std::string InputField::Filter(std::string_view typed, const std::string& existing, int at) const {
  std::string out;
  int count = CharCount(existing);
  bool hasPoint = existing.find('.') != std::string::npos;
  int position = at;
  ForEachChar(typed, [&](std::string_view ch) {
    // The return only skips this character. With 3 characters present and a limit of 5, typing
    // "abcd" yields "ab".
    if (characterLimit > 0 && count >= characterLimit) return;
    const unsigned char c = static_cast<unsigned char>(ch[0]);
    // Malformed UTF-8 is dropped: stray bytes would break the character count and the caret.
    const std::size_t length = c < 0x80                 ? 1
                               : c >= 0xC2 && c <= 0xDF ? 2
                               : c >= 0xE0 && c <= 0xEF ? 3
                               : c >= 0xF0 && c <= 0xF4 ? 4
                                                        : 0;
    // A character with too few continuation bytes is dropped whole; surplus ones are cut off by
    // the next line, so C3 A9 A9 keeps C3 A9.
    if (length == 0 || ch.size() < length) return;
    ch = ch.substr(0, length);
    bool allowed = c >= 0x20 && c != 0x7F;  // one line: no control characters
    if (contentType == InputContentType::IntegerNumber || contentType == InputContentType::DecimalNumber) {
      const bool digit = c >= '0' && c <= '9';
      // The position advances only with accepted characters, so inserting "--5" into an empty
      // field gives "-5": the second minus is no longer at 0.
      const bool sign = c == '-' && position == 0 && existing.find('-') == std::string::npos;
      const bool point = contentType == InputContentType::DecimalNumber && c == '.' && !hasPoint;
      // Nothing goes in front of the minus sign: "3-5" is no number.
      const bool beforeSign = at == 0 && existing.starts_with('-');
      allowed = (digit || sign || point) && !beforeSign;
      hasPoint = hasPoint || point;
    }
    if (!allowed) return;
    out.append(ch);
    ++count;
    ++position;
  });
  return out;
}

void InputField::SetText(std::string text) {
  const std::string filtered = Filter(text, "", 0);
  // Compared after filtering: setting "1a2" on an integer field that holds "12" raises no event
  // and leaves the caret alone.
  if (filtered == text_) return;
  text_ = filtered;
  caret_ = CharCount(text_);
  Changed(true);
}

void InputField::SetTextWithoutNotify(std::string text) {
  text_ = Filter(text, "", 0);
  caret_ = CharCount(text_);
  Changed(false);
}

// The arrow keys rely on this clamp when they step past either end.
void InputField::SetCaretPosition(int position) { caret_ = std::clamp(position, 0, CharCount(text_)); }

void InputField::ActivateInputField() {
  if (auto* events = World::current().GetSystem<EventSystem>()) events->SetSelected(&gameObject());
}

void InputField::DeactivateInputField() {
  auto* events = World::current().GetSystem<EventSystem>();
  // When this field is not the selected object, or there is no event system, the editing is ended
  // directly instead.
  if (events && events->currentSelected() == &gameObject()) {
    events->SetSelected(nullptr);
  } else if (focused_) {
    OnDeselect();
  }
}

void InputField::OnSelect() {
  // A field that is not interactable can be selected without gaining focus; the later handlers
  // then do nothing, because they test focused_.
  if (!IsInteractable()) return;
  focused_ = true;
  caret_ = CharCount(text_);
  if (auto* input = World::current().GetSystem<InputService>()) input->SetTextInputWanted(true);
}

void InputField::OnDeselect() {
  // Ends each editing session once, however many calls arrive. The flag is cleared before
  // onEndEdit runs, so a listener that deactivates the field again does not raise the event twice.
  if (!focused_) return;
  focused_ = false;
  if (auto* input = World::current().GetSystem<InputService>()) input->SetTextInputWanted(false);
  onEndEdit.Invoke(text_);
}

void InputField::Insert(std::string_view typed) {
  const std::string accepted = Filter(typed, text_, caret_);
  if (accepted.empty()) return;
  // The caret must become a byte offset first: caret 1 in "éa" inserts at byte 2.
  text_.insert(ByteOffset(text_, caret_), accepted);
  caret_ += CharCount(accepted);
  Changed(true);
}

void InputField::Erase(int from, int count) {
  // Backspace at the start arrives as from -1 and Delete at the end as from equal to the character
  // count; both stop here without an event.
  if (from < 0 || count <= 0 || from >= CharCount(text_)) return;
  const std::size_t begin = ByteOffset(text_, from);
  text_.erase(begin, ByteOffset(text_, from + count) - begin);
  caret_ = from;
  Changed(true);
}

void InputField::OnUpdateSelected(const InputService& input) {
  if (!focused_) return;
  for (const InputEvent& event : input.frameEvents()) {
    if (!focused_) return;  // a handler below may have ended the editing
    if (event.type == InputEventType::Text) {
      Insert(event.text);
      continue;
    }
    if (event.type != InputEventType::KeyDown) continue;
    switch (event.key) {
      case Key::Backspace: Erase(caret_ - 1, 1); break;
      case Key::Delete: Erase(caret_, 1); break;
      case Key::LeftArrow: SetCaretPosition(caret_ - 1); break;
      case Key::RightArrow: SetCaretPosition(caret_ + 1); break;
      case Key::Home: caret_ = 0; break;
      case Key::End: caret_ = CharCount(text_); break;
      case Key::Return:
      case Key::KeypadEnter: {
        // Copied because deactivating can run onEndEdit listeners that change text_; onSubmit
        // still gets the text as it was at Return.
        const std::string submitted = text_;
        DeactivateInputField();
        onSubmit.Invoke(submitted);
        return;
      }
      case Key::Escape: DeactivateInputField(); return;
      default: break;
    }
  }
}

void InputField::Changed(bool notify) {
  // The labels are refreshed first, so listeners find them matching the new text.
  UpdateDisplay();
  if (notify) onValueChanged.Invoke(text_);
}

void InputField::UpdateDisplay() {
  if (Text* label = textComponent.get()) {
    label->SetRichText(false);
    // One asterisk per character, not per byte: "é1" shows as two.
    label->SetText(contentType == InputContentType::Password
                       ? std::string(static_cast<std::size_t>(CharCount(text_)), '*')
                       : text_);
  }
  if (Graphic* hint = placeholder.get()) hint->SetEnabled(text_.empty());
}

void InputField::Awake() {
  Selectable::Awake();
  UpdateDisplay();
}

void InputField::OnDisable() {
  Selectable::OnDisable();
  OnDeselect();
}

void InputField::OnValidate() {
  // Loaded text may break the content type or limit, so it is filtered here, without raising
  // onValueChanged.
  text_ = Filter(text_, "", 0);
  caret_ = std::clamp(caret_, 0, CharCount(text_));
  UpdateDisplay();
}

void InputField::Fields(FieldVisitor& f) {
  Selectable::Fields(f);
  f("textComponent", textComponent);
  f("placeholder", placeholder);
  f("contentType", contentType);
  f("characterLimit", characterLimit);
  f("text", text_);
}

}  // namespace engine
