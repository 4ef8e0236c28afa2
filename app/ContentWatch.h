#pragma once
// ContentWatch (--watch): reloads the level in play soon after a level maker saves a scene, a
// template or a theme, with the window left open. Every changed file is read first: one that
// cannot be read leaves the level in play as it is, with the reason in the log. Templates and
// themes are read afresh; the main scene is read at start only.

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/World.h"

namespace app {

class ContentWatch final : public engine::WorldSystem {
 public:
  /// Folders of the content root that are watched.
  static constexpr const char* kFolders[] = {"scenes", "templates", "themes"};
  /// Real seconds between two looks at the files.
  static constexpr double kInterval = 0.25;

  /// `reload` plays the current level again; it is called once per batch of changes.
  explicit ContentWatch(std::function<void()> reload);

  void EndOfFrame() override;
  /// Looks at the files now; true when the level was reloaded.
  bool Poll();

 private:
  using Stamps = std::map<std::string, std::filesystem::file_time_type>;
  static Stamps Scan();
  /// Reads a changed file and takes its new content in; false (logged) when it cannot be read.
  static bool TakeIn(const std::string& file);

  std::function<void()> reload_;
  Stamps stamps_;
  std::chrono::steady_clock::time_point nextLook_;
};

}  // namespace app
