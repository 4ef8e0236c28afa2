#pragma once
// SaveLoadSystem: owns the saved state, loads it from the preference "Data" when it wakes and
// writes it back, at most once per cool-down of saveDelay seconds: the first change after a
// quiet period is written at once, later ones together when the cool-down ends.
//
// A stored document that cannot be used as it stands is copied to "Data.corrupt" first (and the
// copy named in the log); then whatever can be read of it is loaded and the rest starts fresh.

#include <memory>

#include "engine/tasks/Routine.h"
#include "engine/tasks/TaskHandle.h"
#include "game/core/MonoSingleton.h"
#include "game/core/SaveLoadData.h"

class SaveLoadSystem final : public MonoSingleton<SaveLoadSystem> {
 public:
  static constexpr const char* DataKey = "Data";
  static constexpr const char* CorruptDataKey = "Data.corrupt";

  /// Seconds of scaled game time between two writes.
  float saveDelay = 0.0f;

  /// Registers the singleton, then loads the state.
  void Awake() override;
  void Fields(engine::FieldVisitor& f) override { f("saveDelay", saveDelay); }

  /// The state; null only before this component has woken.
  SaveLoadData* Data() const { return data_.get(); }
  /// Rate-limited save: writes now unless a cool-down runs, else when it ends.
  void Save();
  /// Writes now and restarts the cool-down.
  void ForceSave();

 private:
  void LoadData();
  void SaveData();
  static engine::Routine SaveTimer(SaveLoadSystem* self);

  float delay = 0.0f;     ///< remaining cool-down
  bool needSave = false;  ///< a change waits for the end of the cool-down
  std::unique_ptr<SaveLoadData> data_;
  engine::TaskHandle timer_;
};
