#pragma once
// Assets: shared, named resources that configuration fields can name (materials, meshes,
// sprites, fonts...). The module that defines an asset type registers a loader for it; a name is
// loaded once and shared after that. Loaders log their own errors and return null on failure; a
// failed name is remembered and not tried again, so its error is logged once.

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <typeindex>

namespace engine {

class Assets {
 public:
  template <class T>
  using Loader = std::function<std::shared_ptr<T>(std::string_view name)>;

  /// Sets the loader of asset type T (replacing any earlier one and forgetting loaded T assets).
  template <class T>
  static void RegisterLoader(Loader<T> loader) {
    Slot& slot = Slots()[std::type_index(typeid(T))];
    slot.loaded.clear();
    slot.failed.clear();
    slot.load = [loader = std::move(loader)](std::string_view name) -> std::shared_ptr<void> { return loader(name); };
  }

  /// The asset of that name, loaded on first use; null when there is no loader or it failed.
  template <class T>
  static std::shared_ptr<T> Load(std::string_view name) {
    return std::static_pointer_cast<T>(LoadErased(std::type_index(typeid(T)), name));
  }

  /// Adds an asset made in code under a name.
  template <class T>
  static void Add(std::string_view name, std::shared_ptr<T> asset) {
    Slots()[std::type_index(typeid(T))].loaded[std::string(name)] = std::move(asset);
  }

  /// Forgets every loaded asset and loader (tests start clean with it).
  static void Clear() { Slots().clear(); }

 private:
  struct Slot {
    std::function<std::shared_ptr<void>(std::string_view)> load;
    std::map<std::string, std::shared_ptr<void>, std::less<>> loaded;
    std::set<std::string, std::less<>> failed;
  };
  static std::map<std::type_index, Slot>& Slots();
  static std::shared_ptr<void> LoadErased(std::type_index type, std::string_view name);
};

}  // namespace engine
