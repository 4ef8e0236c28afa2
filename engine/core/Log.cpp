/*
 * Turns a log call into one LogEntry, prints it to stderr if that is enabled, then passes it to
 * the sinks in the order they were added. LogCapture is such a sink: it registers itself on
 * construction, stores copies of the entries and searches them on request.
 */
#include "engine/core/Log.h"

#include <cstdio>

#include "engine/core/Object.h"

namespace engine {
namespace {

struct SinkSlot {
  int id;
  Log::Sink sink;
};

struct LogState {
  std::vector<SinkSlot> sinks;
  int nextId = 1;
  bool stderrEnabled = true;
};

// Built on first use, so logging already works from static constructors in other files.
LogState& State() {
  static LogState state;
  return state;
}

const char* LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "?";
}

}  // namespace

void Log::Info(std::string_view message, const Object* context) { Write(LogLevel::Info, message, context); }
void Log::Warning(std::string_view message, const Object* context) { Write(LogLevel::Warning, message, context); }
void Log::Error(std::string_view message, const Object* context) { Write(LogLevel::Error, message, context); }

void Log::Write(LogLevel level, std::string_view message, const Object* context) {
  // The entry owns copies of both texts. A null context gives an empty string, which selects the
  // shorter format below.
  LogEntry entry{level, std::string(message), context ? context->name() : std::string()};
  LogState& state = State();
  if (state.stderrEnabled) {
    if (entry.context.empty()) {
      std::fprintf(stderr, "[%s] %s\n", LevelName(level), entry.message.c_str());
    } else {
      std::fprintf(stderr, "[%s] %s (%s)\n", LevelName(level), entry.message.c_str(), entry.context.c_str());
    }
  }
  // A sink may add or remove sinks; walk a copy.
  const std::vector<SinkSlot> sinks = state.sinks;
  // A sink removed during this loop still gets the current entry; one added during it starts with
  // the next.
  for (const SinkSlot& slot : sinks) slot.sink(entry);
}

int Log::AddSink(Sink sink) {
  LogState& state = State();
  // Ids count up and are not reused after a removal, so a stale id cannot remove a newer sink.
  const int id = state.nextId++;
  state.sinks.push_back({id, std::move(sink)});
  return id;
}

void Log::RemoveSink(int id) {
  auto& sinks = State().sinks;
  std::erase_if(sinks, [id](const SinkSlot& slot) { return slot.id == id; });
}

void Log::SetStderrEnabled(bool enabled) { State().stderrEnabled = enabled; }

// The sink holds this object's address, so it must be removed before the object goes away.
LogCapture::LogCapture() : sinkId_(Log::AddSink([this](const LogEntry& e) { entries_.push_back(e); })) {}

LogCapture::~LogCapture() { Log::RemoveSink(sinkId_); }

bool LogCapture::Contains(std::string_view text, LogLevel level) const {
  for (const LogEntry& e : entries_) {
    if (e.level == level && e.message.find(text) != std::string::npos) return true;
  }
  return false;
}

bool LogCapture::Contains(std::string_view text) const { return Count(text) > 0; }

int LogCapture::Count(std::string_view text) const {
  int n = 0;
  for (const LogEntry& e : entries_) {
    // Counts entries, not occurrences: a message containing the text twice adds one. An empty text
    // matches every entry.
    if (e.message.find(text) != std::string::npos) ++n;
  }
  return n;
}

std::string LogCapture::Text() const {
  std::string out;
  for (const LogEntry& e : entries_) {
    out += e.message;
    out += '\n';
  }
  return out;
}

}  // namespace engine
