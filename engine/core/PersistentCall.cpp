/*
 * Binds a call described in JSON to a component method, then makes that call on demand. Reading
 * goes from the keys to the target, the method and last the argument, since the method found
 * decides which argument is acceptable. Only the method's name is kept, so Invoke looks it up
 * again in the component type's method table.
 */
#include "engine/core/PersistentCall.h"

#include <nlohmann/json.hpp>

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// Null when the component's type has no such method; otherwise a pointer into the type's own
// table, not a copy.
const ContentMethod* FindMethod(const Component& component, std::string_view name) {
  const auto& methods = component.type().methods;
  auto it = methods.find(name);
  return it == methods.end() ? nullptr : &it->second;
}

// The component a call's target stands for: the component itself, or the first component of an
// object that has the method.
Component* TargetOf(Object* target, std::string_view method) {
  if (auto* component = dynamic_cast<Component*>(target)) return component;
  if (auto* go = dynamic_cast<GameObject*>(target)) {
    // Components are tried in the object's order, so when two of them have the method, the earlier
    // one takes the call.
    for (const auto& c : go->components()) {
      if (FindMethod(*c, method)) return c.get();
    }
  }
  return nullptr;
}

}  // namespace

bool PersistentCall::ReadContent(const nlohmann::ordered_json& value, ReferenceResolver& refs, std::string& error) {
  if (!value.is_object()) {
    error = "a call is {\"target\": {\"ref\": \"id\"}, \"method\": \"Name\"} with an optional \"argument\"";
    return false;
  }
  for (const auto& [key, member] : value.items()) {
    if (key != "target" && key != "method" && key != "argument") {
      error = "unknown key '" + key + "' in a call; a call has \"target\", \"method\" and \"argument\"";
      return false;
    }
  }
  if (!value.contains("method") || !value["method"].is_string()) {
    error = "a call needs the name of its \"method\"";
    return false;
  }
  const std::string name = value["method"].get<std::string>();
  if (!value.contains("target") || value["target"].is_null()) {
    error = "the call of '" + name + "' needs a \"target\"";
    return false;
  }
  Object* resolved = refs.Resolve(value["target"], typeid(Component), error);
  if (!resolved) return false;
  Component* component = TargetOf(resolved, name);
  // Null covers both failures: an object none of whose components has the method, and a component
  // given directly that lacks it. Only the second can name a component type in the error.
  const ContentMethod* m = component ? FindMethod(*component, name) : nullptr;
  if (!m) {
    error = "'" + resolved->name() + "' has no " + (component ? component->type().name + " " : std::string()) +
            "method '" + name + "' that content can call";
    return false;
  }
  PersistentArgument given;
  if (value.contains("argument") && !given.ReadContent(value["argument"], refs, error)) return false;
  const std::string signature = component->type().name + "." + name;
  // Without an "argument" the kind is still None, which fits only a method that takes none. A
  // written 3 fits a float method, but 3.0 does not fit an int one.
  if (!given.Fits(m->argument)) {
    error = signature + " takes " + DescribeArgument(m->argument) + ", the call gives " + DescribeArgument(given.kind);
    return false;
  }
  if (m->argument == ArgumentKind::Object) {
    // The generic object is converted to what this method accepts, and the result is what gets
    // stored, so Invoke can pass it on without converting again.
    Object* adapted = given.objectValue ? m->adaptObject(given.objectValue.get()) : nullptr;
    if (given.objectValue && !adapted) {
      error = "the argument '" + given.objectValue->name() + "' is not of the type " + signature + " takes";
      return false;
    }
    given.objectValue = adapted;
  }
  // Members are assigned only after every check has passed, so a failed read leaves the previous
  // call intact.
  target = component;
  method = name;
  argument = std::move(given);
  return true;
}

void PersistentCall::Invoke() const {
  Component* component = target.get();
  if (!component) return;
  const ContentMethod* m = FindMethod(*component, method);
  if (!m) {
    Log::Error("No method '" + method + "' on " + component->type().name + " to call", component);
    return;
  }
  // Checked again because the members are public and can be filled without going through
  // ReadContent.
  if (!argument.Fits(m->argument)) {
    Log::Error(component->type().name + "." + method + " takes " + DescribeArgument(m->argument) + ", the call gives " +
                   DescribeArgument(argument.kind),
               component);
    return;
  }
  m->invoke(*component, argument);
}

}  // namespace engine
