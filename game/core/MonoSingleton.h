#pragma once
// MonoSingleton<T>: the base of components of which one instance serves the whole game.
// The first instance to wake registers itself; later ones stay alive but unregistered. When the
// registered one is gone, Instance looks the loaded scenes up again.

#include <string>

#include "engine/core/ComponentType.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

template <class T>
class MonoSingleton : public engine::Component {
 public:
  /// The registered instance, else any active T of the loaded scenes; null (with an error in the
  /// log at every call) when there is none.
  static T* Instance() {
    if (!instance) instance = engine::FindObjectOfType<T>();
    if (!instance) engine::Log::Error(engine::DemangledName(typeid(T)) + " MonoSingleton is null");
    return instance.get();
  }

  /// Registers this object unless a live instance is registered. Subclasses call it first.
  void Awake() override {
    if (!instance) instance = static_cast<T*>(this);
  }

 protected:
  static inline engine::Ref<T> instance;
};
