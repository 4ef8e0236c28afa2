#pragma once
// Recorder: a component that writes each lifecycle hook it receives into a shared journal as
// "<name>.<Hook>", so tests can assert on the exact order of hooks across objects.

#include <string>
#include <vector>

#include "engine/core/GameObject.h"

// The journal pointer is handed on to copies as it is.
template <>
struct engine::CopyOnlyField<std::vector<std::string>*> : std::true_type {};

namespace testing_support {

class Recorder : public engine::Component {
 public:
  explicit Recorder(std::vector<std::string>* journal = nullptr) : journal(journal) {}

  std::vector<std::string>* journal;

  // Declared so copies made by Instantiate write to the same journal.
  void Fields(engine::FieldVisitor& f) override { f("journal", journal); }

  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

 private:
  void Note(const char* hook) {
    if (journal) journal->push_back(name() + "." + hook);
  }
};

}  // namespace testing_support
