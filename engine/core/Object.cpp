#include "engine/core/Object.h"

#include <vector>

namespace engine {
namespace {

struct Slot {
  Object* object = nullptr;
  std::uint32_t generation = 0;
};

struct Registry {
  std::vector<Slot> slots = std::vector<Slot>(1);  // slot 0 stays empty
  std::vector<std::uint32_t> freeSlots;
  std::int64_t nextInstanceId = 1;
};

Registry& TheRegistry() {
  static Registry registry;
  return registry;
}

}  // namespace

Object::Object() {
  Registry& r = TheRegistry();
  std::uint32_t index;
  if (!r.freeSlots.empty()) {
    index = r.freeSlots.back();
    r.freeSlots.pop_back();
  } else {
    index = static_cast<std::uint32_t>(r.slots.size());
    r.slots.emplace_back();
  }
  Slot& slot = r.slots[index];
  slot.object = this;
  handle_ = {index, slot.generation};
  instanceId_ = r.nextInstanceId++;
}

Object::~Object() {
  Registry& r = TheRegistry();
  Slot& slot = r.slots[handle_.index];
  slot.object = nullptr;
  ++slot.generation;
  r.freeSlots.push_back(handle_.index);
}

Object* Object::FromHandle(ObjectHandle handle) {
  const Registry& r = TheRegistry();
  if (handle.index == 0 || handle.index >= r.slots.size()) return nullptr;
  const Slot& slot = r.slots[handle.index];
  return slot.generation == handle.generation ? slot.object : nullptr;
}

}  // namespace engine
