#pragma once
// Event<Args...>: a multicast callback raised in subscription order.
//
// Subscribers are a member function of an object (unsubscribed by the same object and member
// function, so subscribe/unsubscribe pairs work as written) or any callable (unsubscribed by the
// token Subscribe returns). Raising is re-entrant and safe when handlers subscribe or
// unsubscribe: a handler added during a raise is first called by the next raise, one removed
// during a raise is not called after its removal. A subscriber that is an engine Object is
// skipped once the object has been destroyed, so a forgotten unsubscribe never calls freed memory.

#include <array>
#include <cstddef>
#include <cstring>
#include <deque>
#include <functional>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

template <class... Args>
class Event {
 public:
  using Token = std::size_t;

  /// Subscribes object->method; subscribing the same pair twice calls it twice (as multicast
  /// delegates do) and each Unsubscribe removes one.
  template <class C, class M>
  void Subscribe(C* object, M method) {
    Entry entry;
    entry.key = Key::Of(object, method);
    entry.fn = [object, method](Args... args) { (object->*method)(args...); };
    if constexpr (std::is_base_of_v<Object, C>) entry.liveness = object->handle();
    Add(std::move(entry));
  }

  template <class C, class M>
  void Unsubscribe(C* object, M method) {
    const Key key = Key::Of(object, method);
    for (Entry& entry : entries_) {
      if (!entry.removed && entry.key == key) {
        Remove(entry);
        return;
      }
    }
  }

  /// Subscribes a callable; keep the token to unsubscribe it.
  Token Subscribe(std::function<void(Args...)> fn) {
    Entry entry;
    entry.fn = std::move(fn);
    entry.token = nextToken_++;
    const Token token = entry.token;
    Add(std::move(entry));
    return token;
  }

  void Unsubscribe(Token token) {
    for (Entry& entry : entries_) {
      if (!entry.removed && entry.token == token) {
        Remove(entry);
        return;
      }
    }
  }

  void Clear() {
    for (Entry& entry : entries_) {
      if (!entry.removed) {
        entry.removed = true;
        --live_;
      }
    }
    if (raising_ == 0) Compact();
  }

  bool empty() const { return live_ == 0; }
  std::size_t size() const { return live_; }

  void Invoke(Args... args) {
    ++raising_;
    // Entries live in a deque: appending during the walk does not move the one being called.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
      Entry& entry = entries_[i];
      if (entry.removed) continue;
      if (entry.liveness.index != 0 && !Object::FromHandle(entry.liveness)) {
        Remove(entry);
        continue;
      }
      entry.fn(args...);
    }
    if (--raising_ == 0) Compact();
  }
  void operator()(Args... args) { Invoke(args...); }

 private:
  struct Key {
    const void* object = nullptr;
    std::array<unsigned char, 2 * sizeof(void*)> method{};
    template <class C, class M>
    static Key Of(C* object, M method) {
      static_assert(sizeof(M) <= 2 * sizeof(void*), "unsupported member function pointer");
      Key key;
      key.object = object;
      std::memcpy(key.method.data(), &method, sizeof(M));
      return key;
    }
    bool operator==(const Key&) const = default;
  };

  struct Entry {
    Key key;
    Token token = 0;
    ObjectHandle liveness;
    std::function<void(Args...)> fn;
    bool removed = false;
  };

  void Add(Entry entry) {
    entries_.push_back(std::move(entry));
    ++live_;
  }

  void Remove(Entry& entry) {
    if (entry.removed) return;
    entry.removed = true;
    --live_;
    if (raising_ == 0) Compact();
  }

  void Compact() {
    std::erase_if(entries_, [](const Entry& e) { return e.removed; });
  }

  std::deque<Entry> entries_;
  std::size_t live_ = 0;
  Token nextToken_ = 1;
  int raising_ = 0;
};

}  // namespace engine
