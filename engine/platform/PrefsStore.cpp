/*
 * Keeps typed values in a sorted map and saves them as whole snapshots. A setter marks the store
 * dirty; Save turns the map into JSON, submits it and remembers the ticket in inFlight_; a later
 * Settle or SettleBy collects the outcome, and Take marks the store dirty again if the write
 * failed. At most one ticket is tracked, and the store counts as clean once dirty_ is false and no
 * ticket is open.
 */
#include "engine/platform/PrefsStore.h"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"

namespace engine {
namespace {

// Null stands for both a missing key and a value of another type, which is how the getters treat
// the two alike. The pointer leads into the map, so it must be used before the entry changes.
template <class T, class V>
const T* As(const std::map<std::string, V, std::less<>>& values, std::string_view key) {
  auto it = values.find(key);
  return it == values.end() ? nullptr : std::get_if<T>(&it->second);
}

}  // namespace

// The writer is given file_, not the parameter, which has been moved from by then; this relies on
// file_ being declared before writer_.
PrefsStore::PrefsStore(std::filesystem::path file)
    : file_(std::move(file)), writer_(std::make_unique<BackgroundFileWriter>(file_)) {
  Load();
}

// An existing store wins, so a file-backed one has to be in the world before the first access;
// otherwise a memory-only store is added and used from then on.
PrefsStore& PrefsStore::Of(World& world) {
  if (auto* store = world.GetSystem<PrefsStore>()) return *store;
  return world.AddSystem<PrefsStore>();
}

int PrefsStore::GetInt(std::string_view key, int fallback) const {
  const int* v = As<int>(values_, key);
  return v ? *v : fallback;
}

float PrefsStore::GetFloat(std::string_view key, float fallback) const {
  const float* v = As<float>(values_, key);
  return v ? *v : fallback;
}

std::string PrefsStore::GetString(std::string_view key, std::string_view fallback) const {
  const std::string* v = As<std::string>(values_, key);
  return v ? *v : std::string(fallback);
}

bool PrefsStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void PrefsStore::SetInt(std::string_view key, int value) { Set(key, value); }
void PrefsStore::SetFloat(std::string_view key, float value) {
  if (!std::isfinite(value)) {
    Log::Error("Preference \"" + std::string(key) + "\" cannot hold " + std::to_string(value) +
               "; keeping the old value");
    return;
  }
  Set(key, value);
}
void PrefsStore::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }

// Setting an equal value leaves the store clean and so causes no write. Variants of different
// types are unequal: replacing int 1 with float 1.0 counts as a change.
void PrefsStore::Set(std::string_view key, Value value) {
  auto it = values_.find(key);
  if (it == values_.end()) {
    values_.emplace(std::string(key), std::move(value));
  } else if (it->second == value) {
    return;
  } else {
    it->second = std::move(value);
  }
  dirty_ = true;
}

void PrefsStore::DeleteKey(std::string_view key) {
  auto it = values_.find(key);
  if (it == values_.end()) return;
  values_.erase(it);
  dirty_ = true;
}

void PrefsStore::DeleteAll() {
  if (values_.empty()) return;
  values_.clear();
  dirty_ = true;
}

std::string PrefsStore::ToJson() const {
  // A sorted object, like values_: each key goes in at the cost of a tree insert (an ordered
  // object searches all its keys on every insert).
  nlohmann::json doc = nlohmann::json::object();
  for (const auto& entry : values_) {
    // A float keeps its type in the text: 2 is written as 2.0, which Load reads as a float again,
    // not as an integer.
    std::visit([&doc, &entry](const auto& v) { doc[entry.first] = v; }, entry.second);
  }
  return doc.dump();
}

void PrefsStore::Save() {
  if (!writer_) return;
  // Polled before dirty_ is tested, as a write that failed meanwhile sets it again and is retried
  // by this very call.
  Settle(false);
  if (!dirty_) return;
  // A write still under way is overtaken: the writer keeps only the newest text.
  inFlight_ = writer_->Submit(ToJson());
  dirty_ = false;
}

bool PrefsStore::Flush() {
  if (!writer_) return true;
  // The first wait brings back the changes of a failed earlier write, Save submits them with the
  // newer ones, and the second wait learns how that went. A failure there leaves the store dirty,
  // hence false.
  Settle(true);
  Save();
  Settle(true);
  return !dirty();
}

bool PrefsStore::FlushWithin(std::chrono::milliseconds budget) {
  if (!writer_) return true;
  // Both waits share one deadline: with a budget of 500 ms, 300 spent on the older write leave 200
  // for the new one.
  const auto deadline = std::chrono::steady_clock::now() + budget;
  if (SettleBy(deadline)) {
    Save();
    if (SettleBy(deadline)) return !dirty();
  }
  writer_->Abandon();
  // Collects the ticket of the abandoned write, so that none stays open and Take can mark its
  // changes as pending.
  Settle(true);
  Log::Error("Preferences: the save under way took longer than " + std::to_string(budget.count()) +
             " ms and was abandoned to stop in time; " + file_.string() + " keeps the last state saved in full");
  return false;
}

void PrefsStore::WaitForWrites() { Settle(true); }

bool PrefsStore::SettleBy(std::chrono::steady_clock::time_point deadline) {
  if (inFlight_ == 0) return true;
  const std::optional<BackgroundFileWriter::Outcome> outcome = writer_->WaitUntil(inFlight_, deadline);
  // The ticket stays open, so the outcome can still be collected later.
  if (!outcome) return false;
  inFlight_ = 0;
  Take(*outcome);
  return true;
}

void PrefsStore::Settle(bool wait) {
  if (inFlight_ == 0) return;
  std::optional<BackgroundFileWriter::Outcome> outcome;
  if (wait) {
    outcome = writer_->Wait(inFlight_);
  } else {
    outcome = writer_->Poll(inFlight_);
    if (!outcome) return;
  }
  inFlight_ = 0;
  Take(*outcome);
}

// Never clears dirty_: Save did that when it submitted, and a value set since then must stay
// pending even though this write succeeded.
void PrefsStore::Take(const BackgroundFileWriter::Outcome& outcome) {
  if (outcome.abandoned) {
    // Whoever abandoned it says so; the changes stay pending.
    dirty_ = true;
    return;
  }
  if (!outcome.ok) {
    // Once per run of failures: a full disk would otherwise log every frame.
    if (!lastWriteFailed_)
      Log::Error("Preferences not saved (" + outcome.error + "); the previous file is kept, retrying later");
    lastWriteFailed_ = true;
    dirty_ = true;
    return;
  }
  if (lastWriteFailed_) Log::Info("Preferences saved to " + file_.string() + " again");
  lastWriteFailed_ = false;
}

void PrefsStore::EndOfFrame() { Save(); }

// Fills values_ directly instead of through Set, so a freshly loaded store is not dirty and the
// first frame writes nothing.
void PrefsStore::Load() {
  std::error_code ec;
  if (!std::filesystem::exists(file_, ec)) return;
  std::string error;
  const std::optional<std::string> text = ReadWholeFile(file_, &error);
  if (!text) {
    Log::Error("Preferences could not be read (" + error + "); starting without them");
    return;
  }
  // The last argument turns exceptions off; bad text gives a discarded value instead, tested
  // below.
  const nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
  std::string problem;
  if (doc.is_discarded()) {
    problem = "it is not valid JSON";
  } else if (!doc.is_object()) {
    problem = "it is not a JSON object";
  } else {
    for (const auto& [key, value] : doc.items()) {
      if (value.is_string()) {
        values_.emplace(key, value.get<std::string>());
      } else if (value.is_number_integer() && value >= std::numeric_limits<int>::min() &&
                 value <= std::numeric_limits<int>::max()) {
        values_.emplace(key, value.get<int>());
      } else if (value.is_number_float() && std::isfinite(static_cast<float>(value.get<double>()))) {
        values_.emplace(key, value.get<float>());
      } else {
        problem = "the value of \"" + key + "\" is neither an integer, a float nor a string that fits";
      }
    }
  }
  if (problem.empty()) return;
  const std::filesystem::path kept = KeepDamagedCopy(file_, *text, &error);
  Log::Error("Preferences file " + file_.string() + " is damaged (" + problem + "); " +
             (!kept.empty() ? "its text is kept in " + kept.string() : "it could not be copied aside: " + error) +
             ", the readable values are used");
}

// The world is looked up on each call, so the same key can give another value once a different
// world is current.
int Prefs::GetInt(std::string_view key, int fallback) { return PrefsStore::Of(World::current()).GetInt(key, fallback); }
float Prefs::GetFloat(std::string_view key, float fallback) {
  return PrefsStore::Of(World::current()).GetFloat(key, fallback);
}
std::string Prefs::GetString(std::string_view key, std::string_view fallback) {
  return PrefsStore::Of(World::current()).GetString(key, fallback);
}
bool Prefs::HasKey(std::string_view key) { return PrefsStore::Of(World::current()).HasKey(key); }
void Prefs::SetInt(std::string_view key, int value) { PrefsStore::Of(World::current()).SetInt(key, value); }
void Prefs::SetFloat(std::string_view key, float value) { PrefsStore::Of(World::current()).SetFloat(key, value); }
void Prefs::SetString(std::string_view key, std::string_view value) {
  PrefsStore::Of(World::current()).SetString(key, value);
}
void Prefs::DeleteKey(std::string_view key) { PrefsStore::Of(World::current()).DeleteKey(key); }
void Prefs::DeleteAll() { PrefsStore::Of(World::current()).DeleteAll(); }
void Prefs::Save() { PrefsStore::Of(World::current()).Save(); }

}  // namespace engine
