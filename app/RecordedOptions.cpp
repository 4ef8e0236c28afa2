/*
 * Turns the play options into JSON and back. Both directions walk ForEachPlayOption, so a string
 * option added there is saved and restored under the same key; level is an optional number and is
 * handled apart.
 */
#include "app/RecordedOptions.h"

#include <limits>

#include "app/Options.h"

namespace app {
namespace {

// The seed and the screen size are the recording's own fields; these are the rest.
template <class Fn>
void ForEachPlayOption(Options& o, Fn&& fn) {
  fn("scene", o.scene);
  fn("endLevel", o.endLevel);
  fn("quality", o.quality);
  fn("fader", o.fader);
}

}  // namespace

nlohmann::ordered_json RecordedOptions(const Options& options) {
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  // Copied because ForEachPlayOption takes a non-const Options, which the restoring direction
  // needs.
  Options copy = options;
  ForEachPlayOption(copy, [&out](const char* key, const std::string& value) {
    if (!value.empty()) out[key] = value;
  });
  if (options.level) out["level"] = *options.level;
  return out;
}

void ApplyRecordedOptions(const nlohmann::ordered_json& recorded, Options& options) {
  ForEachPlayOption(options, [&recorded](const char* key, std::string& value) {
    const auto it = recorded.find(key);
    value = it != recorded.end() && it->is_string() ? it->get<std::string>() : std::string();
  });
  const auto level = recorded.find("level");
  // Compared as long long before the conversion to int: 3000000000 would not fit, so it leaves the
  // level unset.
  if (level != recorded.end() && level->is_number_integer() && level->get<long long>() > 0 &&
      level->get<long long>() <= std::numeric_limits<int>::max()) {
    options.level = level->get<int>();
  } else {
    options.level.reset();
  }
}

}  // namespace app
