#pragma once
// The engine's log: information, warnings and errors, each with an optional context object.
// Lines go to every sink; by default that is stderr. Tests read lines through LogCapture.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Object;

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
  LogLevel level;
  std::string message;
  std::string context;  ///< name of the context object, empty when none was given
};

class Log {
 public:
  using Sink = std::function<void(const LogEntry&)>;

  static void Info(std::string_view message, const Object* context = nullptr);
  static void Warning(std::string_view message, const Object* context = nullptr);
  static void Error(std::string_view message, const Object* context = nullptr);
  static void Write(LogLevel level, std::string_view message, const Object* context = nullptr);

  /// Adds a sink; returns an id for RemoveSink.
  static int AddSink(Sink sink);
  static void RemoveSink(int id);
  /// Turns the stderr sink on or off (headless tools keep it on; some tests turn it off).
  static void SetStderrEnabled(bool enabled);
};

/// Collects every line logged while it lives.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogEntry>& entries() const { return entries_; }
  /// True when some line of the given level contains the text.
  bool Contains(std::string_view text, LogLevel level) const;
  bool Contains(std::string_view text) const;
  /// Number of lines containing the text.
  int Count(std::string_view text) const;
  /// Messages in order, one per line; handy in failure output.
  std::string Text() const;
  void Clear() { entries_.clear(); }

 private:
  int sinkId_;
  std::vector<LogEntry> entries_;
};

}  // namespace engine
