/*
 * Turns a recorded run into lines of JSON and back. The text is a chain of pieces, each closed by
 * a seal line that hashes the previous seal together with the piece's own lines, so pieces have to
 * be written in order by one RecordingSealer. ToText cuts the frames into pieces at the checksums.
 * Parse checks a piece's seal first and then hands its lines to Reader, whose first failure
 * becomes the error message. A text cut off part way still gives the pieces that were sealed
 * before the cut.
 */
#include "engine/input/InputRecording.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "engine/platform/Sha256.h"

namespace engine {
namespace {

using Json = nlohmann::ordered_json;

// Written as "replay" in the header; Reader::Header refuses another number.
constexpr int kFormat = 1;
// About nineteen hours at 60 frames a second.
constexpr int kMaxFrames = 1 << 22;
// Indexed by InputEventType, so the order must follow the enum. These words are stored in
// recordings: renaming one makes older recordings unreadable.
constexpr std::array<const char*, 10> kTypeNames{"down", "move", "up",   "keydown", "keyup",
                                                 "text", "size", "plug", "unplug",  "axis"};
// Notices a new event type only while GamepadAxisMoved stays the last enumerator.
static_assert(kTypeNames.size() == static_cast<std::size_t>(InputEventType::GamepadAxisMoved) + 1);

// Leaves out fields that hold their default, and Reader::Event relies on that default when it
// finds none. The cases fall through from the types with more fields to those with fewer: a
// right-button press of pointer 0 at (10, 20) becomes {"e":"down","b":1,"x":10.0,"y":20.0}.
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

  // Keeps the first reason and returns false, so a check can end in "|| Fail(...)" and a later
  // failure does not hide the cause.
  bool Fail(std::string reason) {
    if (error.empty()) error = std::move(reason);
    return false;
  }
  // An absent optional key succeeds and leaves out untouched, so the caller's starting value is
  // the default.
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
    // Checked after the conversion, because a finite double can be too large for a float.
    return std::isfinite(out) || Fail(std::string("\"") + key + "\" is not finite");
  }

  // Expects a freshly made event, since fields missing from the JSON keep the value they have in
  // e.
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
        // The type is checked first because value() throws when the key holds something other than
        // a boolean.
        if (j.contains("repeat") && !j["repeat"].is_boolean()) return Fail("\"repeat\" is not true or false");
        e.repeat = j.value("repeat", false);
        // Key and axis are stored as enum numbers, so reordering those enums changes what an old
        // recording means. The range ends before Count, which is no real key.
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
        // An axis event also names its gamepad, which the next case reads.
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
    // Zero is a valid length; a negative one or one above an hour is refused.
    return (std::isfinite(out) && out >= 0.0 && out <= 3600.0) || Fail("a frame's length is out of range");
  }

  bool Header(const Json& j, InputRecording& r) {
    if (!j.is_object() || j.value("replay", 0) != kFormat) return Fail("it is not a Strand Rush replay");
    if (!j.contains("version") || !j["version"].is_string()) return Fail("it names no build version");
    r.version = j["version"].get<std::string>();
    int width = 0;
    int height = 0;
    // The seed is compared at full width before it is narrowed: 4294967296 is refused here, where
    // a plain conversion would turn it into 0.
    if (!j.contains("seed") || !j["seed"].is_number_unsigned() ||
        j["seed"].get<unsigned long long>() > std::numeric_limits<std::uint32_t>::max()) {
      return Fail("the seed is not a 32-bit number");
    }
    r.seed = j["seed"].get<std::uint32_t>();
    if (!Int(j, "width", width, 1, 16384, true) || !Int(j, "height", height, 1, 16384, true)) return false;
    r.width = width;
    r.height = height;
    // Settings and starting state may be absent, and r then keeps what it had.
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
      // Frames are numbered from 1 and must already have been read: after 120 frames, a checksum
      // for frame 121 is refused. The writer therefore puts a checksum after its frame.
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
      // A line with events has to stand for one frame, as a repeat count would replay the events
      // several times.
      if (!j["ev"].is_array() || repeat != 1) return Fail("a frame's events are not a list");
      for (const Json& event : j["ev"]) {
        if (!Event(event, frame.events.emplace_back())) return false;
      }
    }
    // Tested before the insert, so a short line with a huge "n" cannot make the list grow past the
    // limit.
    if (r.frames.size() + static_cast<std::size_t>(repeat) > static_cast<std::size_t>(kMaxFrames)) {
      return Fail("it holds more frames than a run can have");
    }
    r.frames.insert(r.frames.end(), static_cast<std::size_t>(repeat), frame);
    return true;
  }
};

}  // namespace

// Hashes the previous seal followed by the new piece and keeps the result for the next call.
// Changing, dropping or swapping an earlier piece therefore breaks the seals after it. Parse
// repeats this calculation and must stay in step with it.
std::string RecordingSealer::Seal(std::string piece) {
  seal_ = Sha256Hex(seal_ + piece);
  // Parse recognises a seal line by its exact beginning, so "seal" has to remain the first key.
  return piece + Json{{"seal", seal_}}.dump() + "\n";
}

// Starts the chain, so it is called before Piece. The ordered JSON type keeps the keys in the
// order given here.
std::string RecordingSealer::Header(const InputRecording& r) {
  Json header{{"replay", kFormat}, {"version", r.version}, {"seed", r.seed},
              {"width", r.width},  {"height", r.height},   {"settings", r.settings}};
  if (r.startState) header["state"] = *r.startState;
  return Seal(header.dump() + "\n");
}

// Writes one piece of the run. firstFrame is the run's number for frames[0], counted from 1, and
// checksums must be sorted by frame because they are taken front to back. With firstFrame 61 and
// 60 frames, a checksum for frame 120 comes after the last of them, since 61 - 1 + 60 is 120.
std::string RecordingSealer::Piece(const std::vector<RecordedFrame>& frames, long long firstFrame,
                                   const std::vector<RecordedChecksum>& checksums, bool end) {
  std::string text;
  auto add = [&text](const Json& j) {
    text += j.dump();
    text += '\n';
  };
  std::size_t check = 0;
  // Frame numbers of the run: frames[i] is frame firstFrame + i.
  auto checksumDueAfter = [&](std::size_t count) {
    return check < checksums.size() && checksums[check].frame == firstFrame - 1 + static_cast<long long>(count);
  };
  // count is the number of this piece's frames already written. Checksums up to that frame are
  // written now, including several for the same frame.
  auto addChecksums = [&](std::size_t count) {
    for (; check < checksums.size() && checksums[check].frame <= firstFrame - 1 + static_cast<long long>(count);
         ++check) {
      add(Json{{"frame", checksums[check].frame}, {"check", checksums[check].value}});
    }
  };
  // Checksums for frames of earlier pieces go first, as those frames are already in the text.
  addChecksums(0);
  for (std::size_t i = 0; i < frames.size();) {
    const RecordedFrame& frame = frames[i];
    Json line{{"dt", frame.seconds}};
    std::size_t repeat = 1;
    // Lengths are compared exactly, so joining frames loses nothing. Of 100 equal quiet frames
    // with a checksum at the 60th, one line gets "n":60, the checksum follows, and a second line
    // gets "n":40.
    if (frame.events.empty()) {
      // Quiet frames of the same length up to the next checksum share a line.
      while (i + repeat < frames.size() && frames[i + repeat].events.empty() &&
             frames[i + repeat].seconds == frame.seconds && !checksumDueAfter(i + repeat)) {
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
    addChecksums(i);
  }
  // Holds the frame count of the whole run, not of this piece, which lets Parse tell whether
  // frames are missing.
  if (end) add(Json{{"end", firstFrame - 1 + static_cast<long long>(frames.size())}});
  return Seal(std::move(text));
}

std::string InputRecording::ToText() const {
  RecordingSealer sealer;
  std::string text = sealer.Header(*this);
  // A piece ends at each checksum, as the recorder writes them.
  std::size_t from = 0;
  std::size_t check = 0;
  while (check < checksums.size()) {
    const auto to = static_cast<std::size_t>(std::min<long long>(checksums[check].frame, frames.size()));
    std::vector<RecordedChecksum> due;
    // Checksums that share a frame go into the same piece.
    while (check < checksums.size() && static_cast<std::size_t>(checksums[check].frame) <= to) {
      due.push_back(checksums[check++]);
    }
    // from counts the frames already written, so the next one has number from + 1.
    text += sealer.Piece(
        {frames.begin() + static_cast<std::ptrdiff_t>(from), frames.begin() + static_cast<std::ptrdiff_t>(to)},
        static_cast<long long>(from) + 1, due, false);
    from = to;
  }
  // An ended run gets this last piece even when no frames are left, because it carries the end
  // line.
  if (ended) {
    text += sealer.Piece({frames.begin() + static_cast<std::ptrdiff_t>(from), frames.end()},
                         static_cast<long long>(from) + 1, {}, true);
  } else if (from < frames.size()) {
    text += sealer.Piece({frames.begin() + static_cast<std::ptrdiff_t>(from), frames.end()},
                         static_cast<long long>(from) + 1, {}, false);
  }
  return text;
}

std::optional<InputRecording> InputRecording::Parse(std::string_view text, std::string* error) {
  auto fail = [error](std::string reason) -> std::optional<InputRecording> {
    if (error) *error = std::move(reason);
    return std::nullopt;
  };
  InputRecording recording;
  // Set again when an end line is read; it stays false for a run that was cut off.
  recording.ended = false;
  Reader reader;
  std::string seal;
  bool header = false;
  std::size_t lineNumber = 0;
  std::size_t pieceStart = 0;  // where the piece being read begins
  std::size_t pieceLine = 1;   // the line number of its first line
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) break;  // a line whose writing was cut off
    ++lineNumber;
    const std::size_t lineStart = pos;
    const std::string_view line = text.substr(lineStart, end - lineStart);
    pos = end + 1;
    // Other lines are passed over until their seal arrives. Lines after the last seal are thus
    // left out without an error.
    if (!line.starts_with(R"({"seal":)")) continue;
    const Json j = Json::parse(line, nullptr, false);
    // The hash covers the raw text of the piece, line breaks included, and is checked before those
    // lines are interpreted.
    const std::string expected = Sha256Hex(seal + std::string(text.substr(pieceStart, lineStart - pieceStart)));
    if (!j.is_object() || !j["seal"].is_string() || j["seal"].get<std::string>() != expected) {
      return fail("it is damaged: the lines before line " + std::to_string(lineNumber) + " do not match their seal");
    }
    if (recording.ended) return fail("line " + std::to_string(pieceLine) + ": it goes on after its end");
    std::size_t n = pieceLine;
    // Goes through the sealed lines a second time, now parsing them; n follows along so that an
    // error can name its line. These lines end in a line break, so the find below succeeds.
    for (std::size_t p = pieceStart; p < lineStart; ++n) {
      const std::size_t e = text.find('\n', p);
      const Json item = Json::parse(text.substr(p, e - p), nullptr, false);
      p = e + 1;
      bool ok = false;
      if (item.is_discarded()) {
        // Parsing was told not to throw, so broken JSON comes back as a discarded value.
        ok = reader.Fail("it is not JSON");
      } else if (!header) {
        // The first line of the text has to be the header; the frames and checksums after it are
        // added to the same recording.
        ok = reader.Header(item, recording);
        header = true;
      } else if (item.is_object() && item.contains("end")) {
        recording.ended = true;
        // Compared with the frames after repeats are expanded: lines with "n":60 and "n":40 need
        // an end of 100.
        ok = (item["end"].is_number_unsigned() && item["end"].get<std::size_t>() == recording.frames.size()) ||
             reader.Fail("its end line does not count the frames above it");
      } else if (recording.ended) {
        ok = reader.Fail("it goes on after its end");
      } else {
        ok = reader.Line(item, recording);
      }
      if (!ok) return fail("line " + std::to_string(n) + ": " + reader.error);
    }
    // The chain moves on only once the whole piece has been accepted.
    seal = expected;
    pieceStart = pos;
    pieceLine = lineNumber + 1;
  }
  // Reached without a header when no sealed piece supplied one, for instance when the text stops
  // inside its first lines.
  if (!header) return fail(text.empty() ? "it is empty" : "it is not a Strand Rush replay, or it was cut off at once");
  return recording;
}

}  // namespace engine
