#pragma once
// PersistentCall: a call wired in content — a target component and the name of one of its
// registered methods (ComponentRegistry::RegisterMethod) — so buttons and events can be
// connected in scene files. PersistentEvent raises its content calls, then its code listeners.

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Field.h"
#include "engine/core/Ref.h"

namespace engine {

class Component;

struct PersistentCall {
  Ref<Component> target;
  std::string method;

  void Fields(FieldVisitor& f) {
    f("target", target);
    f("method", method);
  }
  /// Calls the method; a missing target is skipped, an unknown method is logged as an error.
  void Invoke() const;
};

class PersistentEvent {
 public:
  std::vector<PersistentCall> calls;  ///< set in content
  Event<> listeners;                  ///< added in code

  void Invoke() {
    for (const PersistentCall& call : calls) call.Invoke();
    listeners.Invoke();
  }
  void Fields(FieldVisitor& f) { f("calls", calls); }
};

}  // namespace engine
