/*
 * Gathers log entries into a bounded list, runs typed command lines and keeps a ring of recent
 * frame times. Entries arrive through a log sink that lives from constructor to destructor.
 * Execute writes its echo and answer to the log as well, so they reach lines_ through that same
 * sink. lines_ is shared by the sink and Matching under linesMutex_; the commands, the flags and
 * the frame ring have no lock.
 */
#include "engine/debug/DebugConsole.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Time.h"
#include "engine/input/InputService.h"

namespace engine {
namespace {

bool ContainsIgnoringCase(std::string_view text, std::string_view search) {
  // std::search on an empty text returns its end even for an empty search, which would read as no
  // match, so this case is settled first.
  if (search.empty()) return true;
  const auto lower = [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); };
  return std::search(text.begin(), text.end(), search.begin(), search.end(),
                     [&](char a, char b) { return lower(a) == lower(b); }) != text.end();
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

}  // namespace

DebugConsole::DebugConsole(World& world) : world_(world) {
  sink_ = Log::AddSink([this](const LogEntry& entry) {
    // The text is joined before the lock is taken, so writers on other threads wait for the list
    // update alone.
    std::string text = entry.context.empty() ? entry.message : entry.message + " (" + entry.context + ")";
    const std::lock_guard lock(linesMutex_);
    lines_.push_back({entry.level, std::move(text)});
    if (lines_.size() > kMaxLines) lines_.pop_front();
  });
}

// The sink captures this, so it has to be gone before the members it writes to are destroyed.
DebugConsole::~DebugConsole() { Log::RemoveSink(sink_); }

void DebugConsole::AddCommand(std::string name, std::string help, Command command) {
  commands_[std::move(name)] = {std::move(help), std::move(command)};
}

void DebugConsole::RemoveCommand(std::string_view name) {
  if (auto it = commands_.find(name); it != commands_.end()) commands_.erase(it);
}

std::string DebugConsole::Execute(std::string_view line) {
  line = Trim(line);
  if (line.empty()) return {};
  Log::Info("> " + std::string(line));
  const std::size_t space = line.find_first_of(" \t");
  const std::string_view name = line.substr(0, space);
  // substr starts at the blank itself and Trim removes the whole run: "level   3" gives the name
  // "level" and the argument "3".
  const std::string_view arguments = space == std::string_view::npos ? std::string_view() : Trim(line.substr(space));
  std::string answer;
  if (name == "help") {
    answer = "Commands:";
    for (const auto& [commandName, entry] : commands_) answer += "\n  " + entry.help;
  } else if (auto it = commands_.find(name); it != commands_.end()) {
    answer = it->second.run(arguments);
  } else {
    answer = "Unknown command '" + std::string(name) + "'; 'help' lists the commands";
  }
  if (!answer.empty()) Log::Info(answer);
  return answer;
}

std::vector<DebugConsole::Line> DebugConsole::Matching(bool info, bool warnings, bool errors,
                                                       std::string_view search) const {
  std::vector<Line> out;
  const std::lock_guard lock(linesMutex_);
  for (const Line& line : lines_) {
    const bool levelShown = (line.level == LogLevel::Info && info) || (line.level == LogLevel::Warning && warnings) ||
                            (line.level == LogLevel::Error && errors);
    if (levelShown && ContainsIgnoringCase(line.text, search)) out.push_back(line);
  }
  return out;
}

std::vector<float> DebugConsole::FrameTimesMs() const {
  const std::size_t n = std::min(frameCount_, kFrameTimes);
  std::vector<float> out;
  out.reserve(n);
  // Reads the ring oldest first. With 250 frames counted and 240 slots, i runs from 10 to 249,
  // which visits slots 10 to 239 and then 0 to 9.
  for (std::size_t i = frameCount_ - n; i < frameCount_; ++i) out.push_back(frameTimes_[i % kFrameTimes]);
  return out;
}

void DebugConsole::Input() {
  if (!toggleKeyEnabled_) return;
  if (const InputService* input = world_.GetSystem<InputService>(); input && input->GetKeyDown(Key::Backquote)) {
    visible_ = !visible_;
  }
}

void DebugConsole::EndOfFrame() {
  frameTimes_[frameCount_ % kFrameTimes] = Time::unscaledDeltaTime() * 1000.0f;
  ++frameCount_;
}

}  // namespace engine
