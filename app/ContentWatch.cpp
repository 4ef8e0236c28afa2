/*
 * Finds edited content by comparing file write times between scans. EndOfFrame limits how often
 * Poll runs; Poll compares a new Scan with the stored stamps, hands each changed file to TakeIn
 * and calls the reload callback only if all were accepted. The callback comes last because TakeIn
 * first drops old templates and updates loaded themes.
 */
#include "app/ContentWatch.h"

#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/scene/Content.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/Templates.h"
#include "game/effects/LevelVisualSettings.h"

namespace app {
namespace {

// "templates/coin.json" -> "coin"
std::string NameOf(const std::string& file) { return std::filesystem::path(file).stem().string(); }

bool StartsWith(const std::string& file, const char* folder) { return file.rfind(folder, 0) == 0; }

}  // namespace

// The first scan is the baseline, so files already present do not count as changed.
ContentWatch::ContentWatch(std::function<void()> reload)
    : reload_(std::move(reload)), stamps_(Scan()), nextLook_(std::chrono::steady_clock::now()) {
  engine::Log::Info("--watch: scenes, templates and themes under " + engine::Content::root().string() +
                    " reload the level when they change");
}

ContentWatch::Stamps ContentWatch::Scan() {
  Stamps stamps;
  const std::filesystem::path& root = engine::Content::root();
  for (const char* folder : kFolders) {
    std::error_code error;
    // The error_code forms do not throw: a missing folder sets error, which skips the loop and
    // leaves that folder without stamps.
    for (auto it = std::filesystem::recursive_directory_iterator(root / folder, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
      if (!it->is_regular_file(error) || it->path().extension() != ".json") continue;
      const auto stamp = it->last_write_time(error);
      // Keys are relative to the root with forward slashes, such as "templates/coin.json", because
      // TakeIn matches them against prefixes like "templates/".
      if (!error) stamps[std::filesystem::relative(it->path(), root).generic_string()] = stamp;
    }
  }
  return stamps;
}

bool ContentWatch::TakeIn(const std::string& file) {
  nlohmann::ordered_json json;
  if (!engine::Content::ReadJson(file, json)) {
    engine::Log::Error("--watch: " + file + " cannot be read; the level in play stays as it was");
    return false;
  }
  const bool scene = StartsWith(file, "scenes/");
  if (!json.is_object() || (scene && !json.contains("objects"))) {
    engine::Log::Error("--watch: " + file + (scene ? " has no \"objects\" list" : " holds no object") +
                       "; the level in play stays as it was");
    return false;
  }
  if (StartsWith(file, "templates/")) {
    engine::Templates::Forget(NameOf(file));
  } else if (StartsWith(file, "themes/")) {
    // The main scene holds its themes for the whole run: the one it holds takes the new values.
    if (auto theme = engine::Assets::Load<LevelVisualSettings>(NameOf(file)))
      engine::ReadAssetFields(*theme, json, file);
  } else if (file == "scenes/main.json") {
    engine::Log::Warning("--watch: the main scene is read at start only; restart to see the change to " + file);
  }
  return true;
}

void ContentWatch::EndOfFrame() {
  const auto now = std::chrono::steady_clock::now();
  if (now < nextLook_) return;
  // Counted from now, not from the time that was due, so a long frame is followed by one look
  // rather than several.
  nextLook_ =
      now + std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(kInterval));
  Poll();
}

bool ContentWatch::Poll() {
  Stamps now = Scan();
  std::vector<std::string> changed;
  for (const auto& [file, stamp] : now) {
    const auto before = stamps_.find(file);
    // Tested with != rather than a later-than test, so putting back an older copy counts too. A
    // deleted file is not in the new scan and triggers nothing.
    if (before == stamps_.end() || before->second != stamp) changed.push_back(file);
  }
  if (changed.empty()) return false;
  // Stored before the files are read, so a bad file is reported once per save and not again at
  // every look.
  stamps_ = std::move(now);
  // Every file is taken in before the reload, so one bad file among good ones stops the reload.
  bool readable = true;
  // TakeIn stands left of && so that it runs even after a failure. The other way round, files
  // after a bad one would be skipped, and with their stamps already stored they would wait for
  // another save.
  for (const std::string& file : changed) readable = TakeIn(file) && readable;
  if (!readable) return false;
  for (const std::string& file : changed) engine::Log::Info("--watch: " + file + " changed; the level reloads");
  if (reload_) reload_();
  return true;
}

}  // namespace app
