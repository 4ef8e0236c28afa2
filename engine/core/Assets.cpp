/*
 * Finds an asset by type and name, running the type's loader on a miss and remembering success or
 * failure.
 */
#include "engine/core/Assets.h"

namespace engine {

std::map<std::type_index, Assets::Slot>& Assets::Slots() {
  static std::map<std::type_index, Slot> slots;
  return slots;
}

std::shared_ptr<void> Assets::LoadErased(std::type_index type, std::string_view name) {
  auto it = Slots().find(type);
  if (it == Slots().end()) return nullptr;
  Slot& slot = it->second;
  // Checked before the loader, so an asset given to Add is found even for a type without one.
  if (auto found = slot.loaded.find(name); found != slot.loaded.end()) return found->second;
  if (!slot.load || slot.failed.contains(name)) return nullptr;
  std::shared_ptr<void> asset = slot.load(name);
  if (asset) {
    slot.loaded.emplace(std::string(name), asset);
  } else {
    slot.failed.emplace(name);
  }
  return asset;
}

}  // namespace engine
