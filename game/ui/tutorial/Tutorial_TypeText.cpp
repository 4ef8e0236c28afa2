/*
 * Splits a label's text into characters and adds them back one by one on a timer. Play stores the
 * text on its first run, empties the label and hands the text to TypeTask, which waits before each
 * character.
 */
#include "game/ui/tutorial/Tutorial_TypeText.h"

#include <vector>

#include "engine/tasks/TaskScheduler.h"

namespace Vellum::UI {
namespace {

/// The text cut into characters (UTF-8 sequences), so a letter is never shown half-typed.
std::vector<std::string> Characters(const std::string& text) {
  std::vector<std::string> chars;
  for (std::size_t i = 0; i < text.size();) {
    // Starting at one byte keeps the loop moving even over a stray continuation byte.
    std::size_t length = 1;
    while (i + length < text.size() && (static_cast<unsigned char>(text[i + length]) & 0xC0) == 0x80) ++length;
    chars.push_back(text.substr(i, length));
    i += length;
  }
  return chars;
}

}  // namespace

void Tutorial_TypeText::Play() {
  engine::StopAllTasks(*this);
  if (text && !fullText) fullText = text->text();
  if (text) text->SetText("");
  TutorialItem::Play();
  if (fullText) engine::StartTask(*this, TypeTask(*fullText));
}

engine::Routine Tutorial_TypeText::TypeTask(std::string full) {
  const std::vector<std::string> chars = Characters(full);
  if (chars.empty()) co_return;
  // With time 2 and four characters, FullTime waits 0.5 s per character and TimeForEachChar 2 s;
  // the empty check above prevents a division by zero.
  const float interval = timeType == TimeType::FullTime ? time / static_cast<float>(chars.size()) : time;
  std::string shown;
  for (const std::string& c : chars) {
    co_await engine::WaitForSeconds{interval};
    if (!text) co_return;
    shown += c;
    text->SetText(shown);
  }
}

void Tutorial_TypeText::Fields(engine::FieldVisitor& f) {
  f("text", text);
  f("time", time);
  f("timeType", timeType);
}

}  // namespace Vellum::UI
