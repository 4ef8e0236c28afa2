#pragma once
// PersistentCall: a call wired in content — a target component, the name of one of its
// registered methods (ComponentRegistry::RegisterMethod) and, for a method that takes one, the
// argument — so buttons and events can be connected in scene files:
//
//   {"target": {"ref": "menu", "component": "MenuUI"}, "method": "SetSound", "argument": true}
//
// A target given as an object stands for its first component that has the method. The method
// and the argument are checked when the call is read: a wrong one is a loader error naming it.
// PersistentEvent raises its content calls, then its code listeners.

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Field.h"
#include "engine/core/PersistentArgument.h"
#include "engine/core/Ref.h"

namespace engine {

class Component;

struct PersistentCall {
  Ref<Component> target;
  std::string method;
  PersistentArgument argument;

  void Fields(FieldVisitor& f) {
    f("target", target);
    f("method", method);
    f("argument", argument);
  }
  bool ReadContent(const nlohmann::ordered_json& value, ReferenceResolver& refs, std::string& error);
  /// Calls the method; a missing target is skipped, an unknown method or an argument that does
  /// not fit is logged as an error.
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
