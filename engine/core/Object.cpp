#include "engine/core/Object.h"

#include <vector>

namespace engine {

struct ObjectRegistry {
  std::vector<Object::HandleSlot> slots = std::vector<Object::HandleSlot>(1);  // slot 0 stays empty
  std::vector<std::uint32_t> freeSlots;
  std::int64_t nextInstanceId = 1;

  void Publish() const {
    Object::slots_ = slots.data();
    Object::slotCount_ = slots.size();
  }
  // Objects that outlive the registry (at exit) find nothing rather than freed memory.
  ~ObjectRegistry() {
    Object::slots_ = nullptr;
    Object::slotCount_ = 0;
  }
};

namespace {

ObjectRegistry& TheRegistry() {
  static ObjectRegistry registry;
  return registry;
}

}  // namespace

Object::Object() {
  ObjectRegistry& r = TheRegistry();
  std::uint32_t index;
  if (!r.freeSlots.empty()) {
    index = r.freeSlots.back();
    r.freeSlots.pop_back();
  } else {
    index = static_cast<std::uint32_t>(r.slots.size());
    r.slots.emplace_back();
    r.Publish();
    // Room for every slot to come free, taken now: destroying objects never takes memory.
    if (r.freeSlots.capacity() < r.slots.size()) r.freeSlots.reserve(2 * r.slots.size());
  }
  HandleSlot& slot = r.slots[index];
  slot.object = this;
  handle_ = {index, slot.generation};
  instanceId_ = r.nextInstanceId++;
}

std::int64_t Object::createdCount() { return TheRegistry().nextInstanceId - 1; }

Object::~Object() {
  ObjectRegistry& r = TheRegistry();
  HandleSlot& slot = r.slots[handle_.index];
  slot.object = nullptr;
  ++slot.generation;
  r.freeSlots.push_back(handle_.index);
}

}  // namespace engine
