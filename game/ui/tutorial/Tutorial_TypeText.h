#pragma once
// Tutorial_TypeText: a label that types itself out one character at a time.

#include <optional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/tasks/Routine.h"
#include "engine/ui/Text.h"
#include "game/ui/tutorial/TutorialItem.h"

namespace Vellum::UI {

enum class TimeType { TimeForEachChar = 0, FullTime = 1 };

}  // namespace Vellum::UI

namespace engine {
/// Names for content files.
template <>
struct EnumNames<Vellum::UI::TimeType> {
  static std::vector<EnumName> Get() { return {{"TimeForEachChar", 0}, {"FullTime", 1}}; }
};
}  // namespace engine

namespace Vellum::UI {

class Tutorial_TypeText : public TutorialItem {
 public:
  engine::Ref<engine::Text> text;
  /// Seconds per character, or for the whole text (timeType).
  float time = 0.0f;
  TimeType timeType = TimeType::TimeForEachChar;

  /// Empties the label, shows the hint and types the text; the first character shows one
  /// interval after the call.
  void Play() override;

  void Fields(engine::FieldVisitor& f) override;

 private:
  engine::Routine TypeTask(std::string full);

  /// The text to type, taken from the label when the hint first plays: a play that interrupts
  /// the typing types the whole text again, not the part shown so far.
  std::optional<std::string> fullText;
};

}  // namespace Vellum::UI
