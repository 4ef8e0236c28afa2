/*
 * Keeps the table from content names to component types, and makes C++ type names readable.
 */
#include "engine/core/ComponentType.h"

#include <cstdlib>

#include <cxxabi.h>

#include "engine/core/Log.h"

namespace engine {
namespace {

std::map<std::string, ComponentType*, std::less<>>& Names() {
  static std::map<std::string, ComponentType*, std::less<>> names;
  return names;
}

}  // namespace

std::string DemangledName(const std::type_info& info) {
  int status = 0;
  char* raw = abi::__cxa_demangle(info.name(), nullptr, nullptr, &status);
  std::string name = status == 0 && raw ? raw : info.name();
  // The demangler allocates its result with malloc, so it is copied and then freed here; freeing
  // null after a failure does nothing.
  std::free(raw);
  return name;
}

void ComponentRegistry::Add(std::string_view name, ComponentType& type) {
  auto& names = Names();
  auto it = names.find(name);
  // The same type may register a name again; a different type is refused and the first stays.
  if (it != names.end() && it->second != &type) {
    Log::Error("Component name '" + std::string(name) + "' is registered twice; keeping " + it->second->name);
    return;
  }
  // A type registered under two names reports the later one, while both still find it.
  type.name = std::string(name);
  names[type.name] = &type;
}

const ComponentType* ComponentRegistry::Find(std::string_view name) {
  const auto& names = Names();
  auto it = names.find(name);
  return it == names.end() ? nullptr : it->second;
}

}  // namespace engine
