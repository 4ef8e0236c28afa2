#pragma once
// DebugConsole: the developers' console over the game: the log (filtered by level and by a
// search text), a graph of recent frame times, and a command line. It is a world system, so the
// log and the commands work headless too; DebugConsoleView draws it in a window.
//
// Commands are registered by whoever offers them and run on the main thread between frames'
// stages, like any other input:
//
//   console.AddCommand("coins", "coins N: add N coins", [](std::string_view args) { ... return "ok"; });
//
// Pitfall: the console keeps the last kMaxLines lines only; older ones are dropped. Lines may
// come from any thread; everything else is main-thread only.

#include <array>
#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

class DebugConsole final : public WorldSystem {
 public:
  static constexpr std::size_t kMaxLines = 2000;
  static constexpr std::size_t kFrameTimes = 240;

  /// What a command prints back; it is written to the console as an information line.
  using Command = std::function<std::string(std::string_view arguments)>;

  struct Line {
    LogLevel level;
    std::string text;
  };

  explicit DebugConsole(World& world);
  ~DebugConsole() override;
  DebugConsole(const DebugConsole&) = delete;
  DebugConsole& operator=(const DebugConsole&) = delete;

  bool visible() const { return visible_; }
  void Show() { visible_ = true; }
  void Hide() { visible_ = false; }
  /// Lets the Backquote key open and close the console (off until the game allows it).
  void SetToggleKeyEnabled(bool enabled) { toggleKeyEnabled_ = enabled; }

  /// Replaces any command of the same name. Names are single words.
  void AddCommand(std::string name, std::string help, Command command);
  void RemoveCommand(std::string_view name);
  /// Runs one command line ("level 3"); the line and the answer go to the log. "help" lists
  /// the commands; an unknown or empty command says so. Returns the answer.
  std::string Execute(std::string_view line);

  /// The kept lines of the given levels whose text contains search (case-insensitive), oldest
  /// first.
  std::vector<Line> Matching(bool info, bool warnings, bool errors, std::string_view search) const;
  /// Recent frame times in milliseconds, oldest first.
  std::vector<float> FrameTimesMs() const;

  void Input() override;
  void EndOfFrame() override;

 private:
  struct Entry {
    std::string help;
    Command run;
  };

  World& world_;
  int sink_ = -1;
  mutable std::mutex linesMutex_;  ///< the log may be written from other threads
  std::deque<Line> lines_;
  std::map<std::string, Entry, std::less<>> commands_;
  std::array<float, kFrameTimes> frameTimes_{};
  std::size_t frameCount_ = 0;
  bool visible_ = false;
  bool toggleKeyEnabled_ = false;
};

}  // namespace engine
