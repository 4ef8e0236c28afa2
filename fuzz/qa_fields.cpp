// The QA console's fields as a tester uses them: a focused text field takes typed bytes and
// editing keys; whatever arrives, the field stays within its content type and character limit,
// its caret stays inside the text, and the level number read from it follows the plain rule.
#include <array>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/InputService.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "game/developer_utilities/LevelNumberParse.h"

namespace {

using engine::Key;

constexpr std::array<Key, 8> kEditKeys{Key::Backspace, Key::Delete, Key::LeftArrow, Key::RightArrow,
                                       Key::Home,      Key::End,    Key::Return,    Key::Escape};
constexpr std::array<int, 8> kLimits{0, 1, 2, 3, 5, 8, 11, 64};

int Characters(std::string_view text) {
  int count = 0;
  for (const char c : text) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return count;
}

// White space around, an optional sign, then digits only, within 32 bits.
std::optional<long long> PlainNumber(std::string_view text) {
  auto space = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
  while (!text.empty() && space(text.front())) text.remove_prefix(1);
  while (!text.empty() && space(text.back())) text.remove_suffix(1);
  const bool negative = !text.empty() && text.front() == '-';
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  long long value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
    if (value > 2147483648LL) return std::nullopt;
  }
  value = negative ? -value : value;
  return value > 2147483647LL ? std::nullopt : std::optional<long long>(value);
}

void Check(const engine::InputField& field) {
  using namespace Vellum::DeveloperUtilities;
  const std::string& text = field.text();
  const int count = Characters(text);
  if (field.characterLimit > 0 && count > field.characterLimit) std::abort();
  if (field.caretPosition() < 0 || field.caretPosition() > count) std::abort();
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x20 || c == 0x7F) std::abort();  // one line, no control characters
    if (field.contentType == engine::InputContentType::IntegerNumber && !(c >= '0' && c <= '9') &&
        !(c == '-' && i == 0)) {
      std::abort();
    }
  }
  const std::optional<int> number = ParseInt32(text);
  const std::optional<long long> expected = PlainNumber(text);
  if (number.has_value() != expected.has_value() || (number && *number != *expected)) std::abort();
  const LevelNumberResult level = ParseLevelNumber(text);
  if (level.level.has_value() != (number && *number >= 1) || (!level.level && level.whyNot.empty())) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = (engine::Log::SetStderrEnabled(false), true);
  (void)quiet;
  if (size == 0) return 0;
  engine::World world;
  auto& input = world.AddSystem<engine::InputService>();
  auto& script = input.AddSource<engine::ScriptedInput>();
  world.AddSystem<engine::EventSystem>(input);
  auto& field = engine::GameObject::Create("LevelInputField").AddComponent<engine::InputField>();
  field.contentType = static_cast<engine::InputContentType>(data[0] % 4);
  field.characterLimit = kLimits[(data[0] / 4) % kLimits.size()];
  field.ActivateInputField();
  world.Step(1.0 / 60.0);

  // Bytes below 8 are editing keys; runs of other bytes are typed in one frame.
  std::string typed;
  auto frame = [&] {
    if (!typed.empty()) script.Type(typed);
    typed.clear();
    world.Step(1.0 / 60.0);
    Check(field);
    if (!field.isFocused()) field.ActivateInputField();
  };
  for (std::size_t i = 1; i < size; ++i) {
    if (data[i] < kEditKeys.size()) {
      frame();
      script.PressKey(kEditKeys[data[i]]);
      frame();
    } else {
      typed += static_cast<char>(data[i]);
    }
  }
  frame();
  field.SetText(std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
  Check(field);
  return 0;
}
