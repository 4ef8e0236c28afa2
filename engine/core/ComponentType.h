#pragma once
// ComponentType: what the engine knows of a component class: how to make one, which per-frame
// hooks it overrides, and the name content files use for it. Made once per class by
// ComponentType::Of<T>(); ComponentRegistry gives types their content names.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>

#include "engine/core/Component.h"
#include "engine/core/PersistentArgument.h"
#include "engine/core/Transform.h"

namespace engine {

/// A method content may call (PersistentCall): without an argument or with one.
struct ContentMethod {
  ArgumentKind argument = ArgumentKind::None;
  /// For an object argument: the object as the method takes it (a game object stands for its
  /// first component of the wanted type), or null when it cannot be.
  Object* (*adaptObject)(Object* given) = nullptr;
  void (*invoke)(Component& target, const PersistentArgument& argument) = nullptr;
};

struct ComponentType {
  std::type_index cppType;
  std::string name;  ///< content name once registered, else the C++ name
  std::unique_ptr<Component> (*create)() = nullptr;
  bool hasUpdate = false;
  bool hasLateUpdate = false;
  bool isTransform = false;
  /// Copies the configuration fields of src into dst (same type) for Instantiate.
  void (*copyFields)(Component& dst, Component& src, const CloneMap& map) = nullptr;
  /// Methods that content can wire to events, by name.
  std::map<std::string, ContentMethod, std::less<>> methods{};

  template <class T>
  static const ComponentType& Of();
};

/// Component types by their content names, for the content loader.
class ComponentRegistry {
 public:
  /// Registers T under name (the class name the game uses, e.g. "GameC").
  template <class T>
  static void Register(std::string_view name) {
    Add(name, const_cast<ComponentType&>(ComponentType::Of<T>()));
  }
  /// Lets content call a method: RegisterMethod<&MenuUI::Restart>("Restart"). The method takes no
  /// argument or one: bool, int, float, std::string (by value or const reference), or a pointer
  /// to an object or component type.
  template <auto Method>
  static void RegisterMethod(std::string_view name) {
    using Traits = MemberOf<decltype(Method)>;
    using T = typename Traits::Class;
    auto& type = const_cast<ComponentType&>(ComponentType::Of<T>());
    ContentMethod m;
    if constexpr (std::is_void_v<typename Traits::Argument>) {
      m.invoke = [](Component& c, const PersistentArgument&) { (static_cast<T&>(c).*Method)(); };
    } else {
      using A = std::remove_cvref_t<typename Traits::Argument>;
      if constexpr (std::is_same_v<A, bool>) {
        m.argument = ArgumentKind::Bool;
        m.invoke = [](Component& c, const PersistentArgument& a) { (static_cast<T&>(c).*Method)(a.boolValue); };
      } else if constexpr (std::is_same_v<A, int>) {
        m.argument = ArgumentKind::Int;
        m.invoke = [](Component& c, const PersistentArgument& a) { (static_cast<T&>(c).*Method)(a.intValue); };
      } else if constexpr (std::is_same_v<A, float>) {
        m.argument = ArgumentKind::Float;
        m.invoke = [](Component& c, const PersistentArgument& a) { (static_cast<T&>(c).*Method)(a.AsFloat()); };
      } else if constexpr (std::is_same_v<A, std::string>) {
        m.argument = ArgumentKind::String;
        m.invoke = [](Component& c, const PersistentArgument& a) { (static_cast<T&>(c).*Method)(a.stringValue); };
      } else {
        static_assert(std::is_pointer_v<A> && std::is_base_of_v<Object, std::remove_pointer_t<A>>,
                      "content calls take no argument or one bool, int, float, std::string or object pointer");
        using Target = std::remove_pointer_t<A>;
        m.argument = ArgumentKind::Object;
        m.adaptObject = [](Object* given) -> Object* { return AdaptObject<Target>(given); };
        m.invoke = [](Component& c, const PersistentArgument& a) {
          (static_cast<T&>(c).*Method)(dynamic_cast<Target*>(a.objectValue.get()));
        };
      }
    }
    type.methods[std::string(name)] = m;
  }
  /// Null when no type has that name.
  static const ComponentType* Find(std::string_view name);

 private:
  template <class M>
  struct MemberOf;
  template <class C>
  struct MemberOf<void (C::*)()> {
    using Class = C;
    using Argument = void;
  };
  template <class C, class A>
  struct MemberOf<void (C::*)(A)> {
    using Class = C;
    using Argument = A;
  };
  template <class Target>
  static Object* AdaptObject(Object* given);  // in GameObject.h
  static void Add(std::string_view name, ComponentType& type);
};

std::string DemangledName(const std::type_info& info);

template <class T>
const ComponentType& ComponentType::Of() {
  static_assert(std::is_base_of_v<Component, T>, "not a component");
  static ComponentType type = [] {
    ComponentType t{std::type_index(typeid(T)), DemangledName(typeid(T))};
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
      t.create = []() -> std::unique_ptr<Component> { return std::make_unique<T>(); };
    }
    // A type overrides a hook when the hook's name no longer resolves to Component's own.
    t.hasUpdate = !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
    t.hasLateUpdate = !std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
    t.isTransform = std::is_base_of_v<Transform, T>;
    t.copyFields = [](Component& dst, Component& src, const CloneMap& map) {
      CopyFields(static_cast<T&>(dst), static_cast<T&>(src), map);
    };
    return t;
  }();
  return type;
}

}  // namespace engine
