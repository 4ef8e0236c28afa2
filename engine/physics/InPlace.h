#pragma once
// InPlace: one object of any of a few kinds with a common base, made and made again in storage
// of its own (module-internal). A collider's shape and a joint's constraint are rebuilt this way:
// Bullet has no setters for most of what they are made with, and a new one from the heap for
// every change would cost an allocation.

#include <utility>
#include <variant>

namespace engine::physics_internal {

template <class Base, class... Kinds>
class InPlace {
 public:
  InPlace() = default;
  InPlace(const InPlace&) = delete;
  InPlace& operator=(const InPlace&) = delete;

  /// Ends the current object, if any, and makes a Kind in its place.
  template <class Kind, class... Args>
  Kind& emplace(Args&&... args) {
    object_ = nullptr;
    Kind& made = storage_.template emplace<Kind>(std::forward<Args>(args)...);
    object_ = &made;
    return made;
  }
  void reset() {
    object_ = nullptr;
    storage_.template emplace<std::monostate>();
  }

  Base* get() const { return object_; }
  Base& operator*() const { return *object_; }
  Base* operator->() const { return object_; }
  explicit operator bool() const { return object_ != nullptr; }

 private:
  std::variant<std::monostate, Kinds...> storage_;
  Base* object_ = nullptr;
};

}  // namespace engine::physics_internal
