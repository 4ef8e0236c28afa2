#pragma once
// DrawStateList: a list of draw-state names (RenderBackend::DrawStatesUsed) as a JSON array of
// strings: the one the game prepares ahead at start-up (content/render/draw_states.json, recorded
// from its levels by scripts/record-draw-states) and the one a run records (--draw-states-out).

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// The names of a content file; none, with the reason in the log, when it is missing or broken.
/// Entries that are not strings are logged and left out.
std::vector<std::string> LoadDrawStateList(std::string_view contentFile);
/// Writes the names, one per line of the array; false, with the reason in the log, on failure.
bool SaveDrawStateList(const std::filesystem::path& path, const std::vector<std::string>& names);

}  // namespace engine
