#include "engine/core/PersistentCall.h"

#include "engine/core/ComponentType.h"
#include "engine/core/Log.h"

namespace engine {

void PersistentCall::Invoke() const {
  Component* component = target.get();
  if (!component) return;
  const auto& methods = component->type().methods;
  auto it = methods.find(method);
  if (it == methods.end()) {
    Log::Error("No method '" + method + "' on " + component->type().name + " to call", component);
    return;
  }
  it->second(*component);
}

}  // namespace engine
