/*
 * Drives a single-line input field with scripted clicks, keys and typed text, then checks its
 * text, caret, focus and events. A click gives the field focus, after which typed characters pass
 * the content filter and the length limit before they enter at the caret; the label and the
 * placeholder follow the text. Return submits and ends editing, while a press elsewhere or hiding
 * the field just ends it. The platform's wish for text input has to rise and fall with the focus.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/InputField.h"
#include "tests/engine/ui/UiFixture.h"

namespace ui_tests {
namespace {

using engine::Key;

class InputFieldFixture : public UiFixture {
 protected:
  InputFieldFixture() {
    engine::Image& box = ImageElement("Field", nullptr, {600, 80});
    field = &box.gameObject().AddComponent<engine::InputField>();
    label = &Element("Text", &box.transform(), {600, 80}).gameObject().AddComponent<engine::Text>();
    hint = &Element("Placeholder", &box.transform(), {600, 80}).gameObject().AddComponent<engine::Text>();
    // The field does not draw text itself; it needs these two links to show its content and the
    // hint.
    field->textComponent = label;
    field->placeholder = hint;
    field->onSubmit.Subscribe([this](const std::string& t) { submitted.push_back(t); });
    field->onEndEdit.Subscribe([this](const std::string& t) { ended.push_back(t); });
  }
  void Focus() {
    Click(kCentre);
    // A failed ASSERT leaves only this helper, so the calling test would still run on.
    ASSERT_TRUE(field->isFocused());
  }

  engine::InputField* field;
  engine::Text* label;
  engine::Text* hint;
  std::vector<std::string> submitted;
  std::vector<std::string> ended;
};

TEST_F(InputFieldFixture, TypingEditsAtTheCaretAndReturnSubmits) {
  EXPECT_FALSE(input.textInputWanted());
  Focus();
  EXPECT_TRUE(input.textInputWanted());
  // The text goes helo, then hello with the caret before the o, then hell, hello! and finally
  // ello! after Home and Delete. Six frames are queued, one for each step.
  script.Type("helo").NextFrame().PressKey(Key::LeftArrow).NextFrame().Type("l").NextFrame();
  script.PressKey(Key::End).NextFrame().PressKey(Key::Backspace).Type("o!").NextFrame().PressKey(Key::Home);
  script.PressKey(Key::Delete);
  Step(6);
  EXPECT_EQ(field->text(), "ello!");
  EXPECT_EQ(label->text(), "ello!");
  EXPECT_FALSE(hint->enabled());
  EXPECT_EQ(field->caretPosition(), 0);

  // Return is handled before the text of the same frame, so the field has already lost focus when
  // the text arrives.
  script.NextFrame().PressKey(Key::Return).Type("ignored");
  Step(2);
  EXPECT_EQ(submitted, std::vector<std::string>{"ello!"});
  EXPECT_EQ(ended, std::vector<std::string>{"ello!"});
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(field->text(), "ello!") << "typing after the submit goes nowhere";
  EXPECT_FALSE(input.textInputWanted());
}

TEST_F(InputFieldFixture, UnfocusedFieldIgnoresTypingAndPressElsewhereEndsEditing) {
  script.Type("x");
  Step();
  EXPECT_EQ(field->text(), "");
  EXPECT_TRUE(hint->enabled());

  Focus();
  script.Type("ab");
  Step();
  // A press outside ends editing without a submit.
  Click({10, 10});
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(ended, std::vector<std::string>{"ab"});
  EXPECT_TRUE(submitted.empty());
}

TEST_F(InputFieldFixture, CaretAndLimitCountCharactersNotBytes) {
  field->characterLimit = 4;
  Focus();
  // Backspace removes the whole three-byte euro sign. Two places are then left of four, so the
  // emoji and x fit while y and z are dropped; the caret is at 4 although the text has 8 bytes.
  script.Type("añ€").NextFrame().PressKey(Key::Backspace).NextFrame().Type("🙂xyz");
  Step(3);
  EXPECT_EQ(field->text(), "añ🙂x");
  EXPECT_EQ(field->caretPosition(), 4);
}

TEST_F(InputFieldFixture, ContentTypeFiltersTypedAndAssignedText) {
  field->contentType = engine::InputContentType::IntegerNumber;
  // The letter and the second minus are filtered out, since a minus counts only at the front.
  field->SetText("-12a3-");
  EXPECT_EQ(field->text(), "-123");
  Focus();
  script.Type("4.5-");
  Step();
  EXPECT_EQ(field->text(), "-12345");
  // Home puts the caret before the minus, where 7 is refused; one step to the right, 8 is
  // accepted.
  script.PressKey(engine::Key::Home).NextFrame().NextFrame().Type("7.").NextFrame().PressKey(engine::Key::RightArrow);
  script.NextFrame().NextFrame().Type("8");
  Step(6);
  EXPECT_EQ(field->text(), "-812345") << "nothing goes in front of the minus sign";
  // A stray continuation byte and a cut-off sequence are dropped, and the valid é fails the digit
  // filter. The literal is split because a digit right after a hex escape would be read as part of
  // it.
  field->SetText(
      "1\x82"
      "2\xE2\x82"
      "3\xC3\xA9");
  EXPECT_EQ(field->text(), "123") << "malformed UTF-8 is dropped";

  field->contentType = engine::InputContentType::Password;
  field->SetText("secret\n");
  EXPECT_EQ(field->text(), "secret") << "one line only";
  EXPECT_EQ(label->text(), "******");
  field->contentType = engine::InputContentType::Standard;
  // Whole characters left are a, é and the emoji: 7 bytes, but a caret position of 3.
  field->SetText(
      "\x80"
      "a\xBF\xBF"
      "\xC3\xA9\xA9"
      "\xF0\x9F\x99\x82"
      "\xFF");
  EXPECT_EQ(field->text(), "a\xC3\xA9\xF0\x9F\x99\x82") << "only whole characters stay";
  EXPECT_EQ(field->caretPosition(), 3);
}

TEST_F(InputFieldFixture, TagsShowAsTypedAndHiddenOrLockedFieldsLoseTheFocus) {
  Focus();
  script.Type("<b>hi</b>");
  Step();
  EXPECT_EQ(label->displayedText(), "<b>hi</b>");

  Click({10, 10});
  // The click outside has just added an entry; clearing it makes the count below cover the hiding
  // alone.
  ended.clear();
  Focus();
  // Focus, keyboard request and end-of-edit event are all settled inside this call, with no step
  // before the checks.
  field->gameObject().SetActive(false);
  EXPECT_FALSE(field->isFocused());
  EXPECT_FALSE(input.textInputWanted()) << "no keyboard left up for a hidden field";
  EXPECT_EQ(ended.size(), 1u);
  field->gameObject().SetActive(true);

  field->SetInteractable(false);
  Click(kCentre);
  EXPECT_FALSE(field->isFocused());
}

}  // namespace
}  // namespace ui_tests
