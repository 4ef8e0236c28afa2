#pragma once
// Object: the base of everything that lives in a scene (game objects and their components).
// Every object owns a slot in a registry of live objects; Ref<T> handles name that slot with a
// generation, so a handle to a destroyed object reads as null instead of dangling.

#include <cstddef>
#include <cstdint>
#include <string>

namespace engine {

/// A registry slot and the generation it had when the object was created.
struct ObjectHandle {
  std::uint32_t index = 0;  ///< 0 is never used: a default handle is null
  std::uint32_t generation = 0;
  friend bool operator==(const ObjectHandle&, const ObjectHandle&) = default;
};

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  /// Unique for the whole run; never reused.
  std::int64_t instanceId() const { return instanceId_; }
  ObjectHandle handle() const { return handle_; }

  /// The object's name; for a component, the name of its game object.
  virtual const std::string& name() const = 0;

  /// True once Destroy has been called on it (it is still alive until the end of the frame).
  bool destroyRequested() const { return destroyRequested_; }

  /// Looks a handle up; null when the object is gone. Inline: every Ref read comes here, tens of
  /// thousands of times a frame.
  static Object* FromHandle(ObjectHandle handle) {
    if (handle.index == 0 || handle.index >= slotCount_) return nullptr;
    const HandleSlot& slot = slots_[handle.index];
    return slot.generation == handle.generation ? slot.object : nullptr;
  }
  /// Objects created so far in this run.
  static std::int64_t createdCount();

  void MarkDestroyRequestedInternal() { destroyRequested_ = true; }

 private:
  friend struct ObjectRegistry;
  struct HandleSlot {
    Object* object = nullptr;
    std::uint32_t generation = 0;
  };
  // A view of the registry's slots (Object.cpp), refreshed whenever they move.
  inline static const HandleSlot* slots_ = nullptr;
  inline static std::size_t slotCount_ = 0;

  ObjectHandle handle_;
  std::int64_t instanceId_;
  bool destroyRequested_ = false;
};

}  // namespace engine
