#pragma once
// Ref<T>: a weak handle to an object (a game object or a component). It reads as null once the
// object has been destroyed, which is what "null or destroyed" means throughout the game.
// T may also be an interface that some components implement; then the look-up casts dynamically.

#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) { Reset(object); }
  template <class U>
  requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) { Reset(other.get()); }

  /// The object, or null when there is none or it has been destroyed.
  T* get() const {
    Object* object = Object::FromHandle(handle_);
    if (!object) return nullptr;
    if constexpr (std::is_base_of_v<Object, T>) {
      return static_cast<T*>(object);
    } else {
      return dynamic_cast<T*>(object);
    }
  }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }

  void Reset(T* object = nullptr) {
    if (!object) {
      handle_ = {};
    } else if constexpr (std::is_base_of_v<Object, T>) {
      handle_ = object->handle();
    } else {
      const Object* base = dynamic_cast<const Object*>(object);
      handle_ = base ? base->handle() : ObjectHandle{};
    }
  }

  ObjectHandle handle() const { return handle_; }

  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
  friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }

 private:
  ObjectHandle handle_;
};

}  // namespace engine
