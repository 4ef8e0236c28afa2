#include "game/core/SaveLoadSystem.h"

#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/PrefsStore.h"
#include "engine/tasks/TaskScheduler.h"

void RequestSaveOfStoredValues() {
  if (SaveLoadSystem* system = SaveLoadSystem::Instance()) system->Save();
}

void SaveLoadSystem::Awake() {
  MonoSingleton::Awake();
  LoadData();
}

void SaveLoadSystem::Save() {
  if (delay > 0.0f) {
    needSave = true;
  } else {
    SaveData();
  }
}

void SaveLoadSystem::ForceSave() { SaveData(); }

void SaveLoadSystem::LoadData() {
  std::string stored = engine::Prefs::GetString(DataKey, "");
  auto data = std::make_unique<SaveLoadData>();
  std::vector<std::string> problems;
  if (stored.empty() && engine::Prefs::HasKey(DataKey)) {
    // Not stored as a string (a number, or empty): keep what can be shown of it.
    const int asInt = engine::Prefs::GetInt(DataKey, 0);
    stored = asInt != 0 ? std::to_string(asInt) : std::to_string(engine::Prefs::GetFloat(DataKey, 0.0f));
    problems.push_back("it is not a document");
  } else if (!stored.empty()) {
    problems = data->LoadJson(stored);
  }
  if (!problems.empty()) {
    // Earlier damaged copies stay: the first free numbered key, or the last one.
    std::string copyKey;
    for (int n = 1; n <= engine::kDamagedCopies; ++n) {
      copyKey = engine::DamagedCopyName(DataKey, n);
      if (!engine::Prefs::HasKey(copyKey)) break;
    }
    engine::Prefs::SetString(copyKey, stored);
    std::string list;
    for (const std::string& p : problems) list += (list.empty() ? "" : "; ") + p;
    engine::Log::Error(std::string("The saved state under \"") + DataKey + "\" is damaged (" + list +
                           "); its text is kept under \"" + copyKey +
                           "\", the readable values are loaded and the rest start fresh",
                       this);
  }
  data_ = std::move(data);
}

void SaveLoadSystem::SaveData() {
  if (!data_) return;
  engine::Prefs::SetString(DataKey, data_->ToJson());
  needSave = false;
  // One cool-down at a time: a write restarts it rather than running a second one beside it.
  engine::StopTask(*this, timer_);
  timer_ = engine::StartTask(*this, SaveTimer(this));
}

engine::Routine SaveLoadSystem::SaveTimer(SaveLoadSystem* self) {
  self->delay = self->saveDelay;
  while (self->delay > 0.0f) {
    co_await engine::NextFrame{};
    self->delay -= engine::Time::deltaTime();
  }
  self->delay = 0.0f;
  if (self->needSave) self->SaveData();
}
