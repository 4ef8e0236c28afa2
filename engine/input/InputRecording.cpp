#include "engine/input/InputRecording.h"

#include <array>
#include <cmath>
#include <limits>

#include "engine/platform/Sha256.h"

namespace engine {
namespace {

using Json = nlohmann::ordered_json;

constexpr int kFormat = 1;
// About nineteen hours at 60 frames a second.
constexpr int kMaxFrames = 1 << 22;
constexpr std::array<const char*, 10> kTypeNames{"down", "move", "up",   "keydown", "keyup",
                                                 "text", "size", "plug", "unplug",  "axis"};
static_assert(kTypeNames.size() == static_cast<std::size_t>(InputEventType::GamepadAxisMoved) + 1);

Json EventToJson(const InputEvent& e) {
  Json j;
  j["e"] = kTypeNames[static_cast<std::size_t>(e.type)];
  switch (e.type) {
    case InputEventType::PointerDown:
    case InputEventType::PointerUp:
      if (e.button != 0) j["b"] = e.button;
      [[fallthrough]];
    case InputEventType::PointerMove:
      if (e.pointerId != 0) j["id"] = e.pointerId;
      [[fallthrough]];
    case InputEventType::ScreenSize:
      j["x"] = e.position.x;
      j["y"] = e.position.y;
      break;
    case InputEventType::KeyDown:
      if (e.repeat) j["repeat"] = true;
      [[fallthrough]];
    case InputEventType::KeyUp: j["key"] = static_cast<int>(e.key); break;
    case InputEventType::Text: j["text"] = e.text; break;
    case InputEventType::GamepadAxisMoved:
      j["axis"] = static_cast<int>(e.axis);
      j["v"] = e.value;
      [[fallthrough]];
    case InputEventType::GamepadAdded:
    case InputEventType::GamepadRemoved: j["pad"] = e.gamepadId; break;
  }
  return j;
}

// Reading stops at the first thing that is not as written; the reason names it.
struct Reader {
  std::string error;

  bool Fail(std::string reason) {
    if (error.empty()) error = std::move(reason);
    return false;
  }
  bool Int(const Json& j, const char* key, int& out, int min, int max, bool required = false) {
    const auto it = j.find(key);
    if (it == j.end()) return !required || Fail(std::string("\"") + key + "\" is missing");
    if (!it->is_number_integer() || it->get<long long>() < min || it->get<long long>() > max) {
      return Fail(std::string("\"") + key + "\" is not a whole number from " + std::to_string(min) + " to " +
                  std::to_string(max));
    }
    out = it->get<int>();
    return true;
  }
  bool Float(const Json& j, const char* key, float& out) {
    const auto it = j.find(key);
    if (it == j.end() || !it->is_number()) return Fail(std::string("\"") + key + "\" is not a number");
    out = it->get<float>();
    return std::isfinite(out) || Fail(std::string("\"") + key + "\" is not finite");
  }

  bool Event(const Json& j, InputEvent& e) {
    if (!j.is_object() || !j.contains("e") || !j["e"].is_string()) return Fail("an event has no type");
    const std::string type = j["e"].get<std::string>();
    std::size_t index = 0;
    while (index < kTypeNames.size() && type != kTypeNames[index]) ++index;
    if (index == kTypeNames.size()) return Fail("unknown event \"" + type + "\"");
    e.type = static_cast<InputEventType>(index);
    constexpr int kMaxInt = std::numeric_limits<int>::max();
    int key = 0;
    int axis = 0;
    switch (e.type) {
      case InputEventType::PointerDown:
      case InputEventType::PointerUp:
      case InputEventType::PointerMove:
        return Int(j, "b", e.button, 0, kMaxInt) && Int(j, "id", e.pointerId, 0, kMaxInt) &&
               Float(j, "x", e.position.x) && Float(j, "y", e.position.y);
      case InputEventType::ScreenSize: return Float(j, "x", e.position.x) && Float(j, "y", e.position.y);
      case InputEventType::KeyDown:
      case InputEventType::KeyUp:
        if (j.contains("repeat") && !j["repeat"].is_boolean()) return Fail("\"repeat\" is not true or false");
        e.repeat = j.value("repeat", false);
        if (!Int(j, "key", key, 0, static_cast<int>(Key::Count) - 1, true)) return false;
        e.key = static_cast<Key>(key);
        return true;
      case InputEventType::Text:
        if (!j.contains("text") || !j["text"].is_string()) return Fail("typed text is missing");
        e.text = j["text"].get<std::string>();
        return true;
      case InputEventType::GamepadAxisMoved:
        if (!Int(j, "axis", axis, 0, static_cast<int>(GamepadAxis::Count) - 1, true) || !Float(j, "v", e.value)) {
          return false;
        }
        e.axis = static_cast<GamepadAxis>(axis);
        [[fallthrough]];
      case InputEventType::GamepadAdded:
      case InputEventType::GamepadRemoved:
        return Int(j, "pad", e.gamepadId, std::numeric_limits<int>::min(), kMaxInt, true);
    }
    return Fail("unknown event");
  }

  bool Seconds(const Json& j, double& out) {
    const auto it = j.find("dt");
    if (it == j.end() || !it->is_number()) return Fail("a frame has no length");
    out = it->get<double>();
    return (std::isfinite(out) && out >= 0.0 && out <= 3600.0) || Fail("a frame's length is out of range");
  }

  bool Header(const Json& j, InputRecording& r) {
    if (!j.is_object() || j.value("replay", 0) != kFormat) return Fail("it is not a Strand Rush replay");
    if (!j.contains("version") || !j["version"].is_string()) return Fail("it names no build version");
    r.version = j["version"].get<std::string>();
    int width = 0;
    int height = 0;
    if (!j.contains("seed") || !j["seed"].is_number_unsigned() ||
        j["seed"].get<unsigned long long>() > std::numeric_limits<std::uint32_t>::max()) {
      return Fail("the seed is not a 32-bit number");
    }
    r.seed = j["seed"].get<std::uint32_t>();
    if (!Int(j, "width", width, 1, 16384, true) || !Int(j, "height", height, 1, 16384, true)) return false;
    r.width = width;
    r.height = height;
    if (j.contains("settings")) {
      if (!j["settings"].is_object()) return Fail("the settings are not an object");
      r.settings = j["settings"];
    }
    if (j.contains("state")) {
      if (!j["state"].is_string()) return Fail("the starting state is not text");
      r.startState = j["state"].get<std::string>();
    }
    return true;
  }

  bool Line(const Json& j, InputRecording& r) {
    if (!j.is_object()) return Fail("a line is not an object");
    if (j.contains("check")) {
      RecordedChecksum c;
      if (!j["check"].is_string() || !j.contains("frame") || !j["frame"].is_number_unsigned()) {
        return Fail("a checksum line is incomplete");
      }
      c.value = j["check"].get<std::string>();
      c.frame = j["frame"].get<long long>();
      if (c.frame < 1 || c.frame > static_cast<long long>(r.frames.size())) {
        return Fail("a checksum names a frame that was not recorded before it");
      }
      r.checksums.push_back(std::move(c));
      return true;
    }
    RecordedFrame frame;
    if (!Seconds(j, frame.seconds)) return false;
    int repeat = 1;
    if (!Int(j, "n", repeat, 1, kMaxFrames)) return false;
    if (j.contains("ev")) {
      if (!j["ev"].is_array() || repeat != 1) return Fail("a frame's events are not a list");
      for (const Json& event : j["ev"]) {
        if (!Event(event, frame.events.emplace_back())) return false;
      }
    }
    if (r.frames.size() + static_cast<std::size_t>(repeat) > static_cast<std::size_t>(kMaxFrames)) {
      return Fail("it holds more frames than a run can have");
    }
    r.frames.insert(r.frames.end(), static_cast<std::size_t>(repeat), frame);
    return true;
  }
};

}  // namespace

std::string InputRecording::ToText() const {
  std::string text;
  auto add = [&text](const Json& j) {
    text += j.dump();
    text += '\n';
  };
  Json header{{"replay", kFormat}, {"version", version}, {"seed", seed},
              {"width", width},    {"height", height},   {"settings", settings}};
  if (startState) header["state"] = *startState;
  add(header);
  std::size_t check = 0;
  auto addChecksumsUpTo = [&](std::size_t frameCount) {
    for (; check < checksums.size() && checksums[check].frame <= static_cast<long long>(frameCount); ++check) {
      add(Json{{"frame", checksums[check].frame}, {"check", checksums[check].value}});
    }
  };
  for (std::size_t i = 0; i < frames.size();) {
    const RecordedFrame& frame = frames[i];
    Json line{{"dt", frame.seconds}};
    std::size_t repeat = 1;
    if (frame.events.empty()) {
      // Quiet frames of the same length up to the next checksum share a line.
      while (i + repeat < frames.size() && frames[i + repeat].events.empty() &&
             frames[i + repeat].seconds == frame.seconds &&
             (check >= checksums.size() || checksums[check].frame > static_cast<long long>(i + repeat))) {
        ++repeat;
      }
      if (repeat > 1) line["n"] = repeat;
    } else {
      Json events = Json::array();
      for (const InputEvent& e : frame.events) events.push_back(EventToJson(e));
      line["ev"] = std::move(events);
    }
    add(line);
    i += repeat;
    addChecksumsUpTo(i);
  }
  add(Json{{"sha256", Sha256Hex(text)}});
  return text;
}

std::optional<InputRecording> InputRecording::Parse(std::string_view text, std::string* error) {
  auto fail = [error](std::string reason) -> std::optional<InputRecording> {
    if (error) *error = std::move(reason);
    return std::nullopt;
  };
  // The last line seals the others.
  if (text.empty() || text.back() != '\n') return fail("it is cut short");
  const std::size_t lastStart = text.rfind('\n', text.size() - 2);
  const std::size_t bodyEnd = lastStart == std::string_view::npos ? 0 : lastStart + 1;
  const Json seal = Json::parse(text.substr(bodyEnd), nullptr, false);
  if (!seal.is_object() || !seal.contains("sha256") || !seal["sha256"].is_string()) {
    return fail("it is cut short (no seal on its last line)");
  }
  if (seal["sha256"].get<std::string>() != Sha256Hex(text.substr(0, bodyEnd))) {
    return fail("it is damaged (its contents do not match their seal)");
  }
  InputRecording recording;
  Reader reader;
  std::size_t lineNumber = 0;
  for (std::size_t start = 0; start < bodyEnd;) {
    const std::size_t end = text.find('\n', start);
    ++lineNumber;
    const Json j = Json::parse(text.substr(start, end - start), nullptr, false);
    const bool ok = j.is_discarded()  ? reader.Fail("it is not JSON")
                    : lineNumber == 1 ? reader.Header(j, recording)
                                      : reader.Line(j, recording);
    if (!ok) return fail("line " + std::to_string(lineNumber) + ": " + reader.error);
    start = end + 1;
  }
  if (lineNumber == 0) return fail("it has no header");
  return recording;
}

}  // namespace engine
