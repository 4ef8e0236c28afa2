/*
 * Loads template files on demand and caches their roots by name in one library shared by the whole
 * program. Find builds and records a root, Forget drops the record and NameOf searches the records
 * backwards.
 */
#include "engine/scene/Templates.h"

#include <map>
#include <set>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/scene/Content.h"
#include "engine/scene/ObjectBuilder.h"

namespace engine {
namespace {

struct Library {
  std::map<std::string, Ref<GameObject>, std::less<>> loaded;
  std::set<std::string, std::less<>> loading;  // guards against templates that contain themselves
};

Library& TheLibrary() {
  static Library library;
  return library;
}

}  // namespace

GameObject* Templates::Find(std::string_view name) {
  Library& lib = TheLibrary();
  if (auto it = lib.loaded.find(name); it != lib.loaded.end()) {
    if (GameObject* root = it->second.get()) return root;  // null again after its world ended
  }
  if (lib.loading.contains(name)) {
    Log::Error("Template '" + std::string(name) + "' contains itself");
    return nullptr;
  }
  const std::string file = "templates/" + std::string(name) + ".json";
  nlohmann::ordered_json description;
  if (!Content::ReadJson(file, description)) return nullptr;
  if (!description.is_object()) {
    Log::Error(file + ": a template file holds one object description");
    return nullptr;
  }

  // Held until Finish is over, so a Find of the same name from within the build is refused instead
  // of recursing.
  lib.loading.emplace(name);
  ObjectBuilder builder(World::current(), file, true);
  GameObject* root = builder.Build(description);
  builder.Finish();
  lib.loading.erase(lib.loading.find(name));
  if (!root) return nullptr;
  // Replaces the stale entry a former world left. A failed build is not recorded, so the next Find
  // tries again.
  lib.loaded[std::string(name)] = root;
  return root;
}

void Templates::Forget(std::string_view name) {
  Library& lib = TheLibrary();
  if (auto it = lib.loaded.find(name); it != lib.loaded.end()) lib.loaded.erase(it);
}

std::string_view Templates::NameOf(const GameObject& root) {
  for (const auto& [name, ref] : TheLibrary().loaded) {
    // The view points into the library's key, so it lasts until Forget removes that name.
    if (ref.get() == &root) return name;
  }
  return {};
}

}  // namespace engine
