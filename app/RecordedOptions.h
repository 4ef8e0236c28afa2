#pragma once
// The options of a run that decide how it plays, as a recording keeps them.

#include <nlohmann/json.hpp>

namespace app {

struct Options;

nlohmann::ordered_json RecordedOptions(const Options& options);
/// Replaces the play choices of options with the recorded ones; one not recorded is left unset.
void ApplyRecordedOptions(const nlohmann::ordered_json& recorded, Options& options);

}  // namespace app
