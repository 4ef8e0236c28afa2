#pragma once
// Configuration fields: every component type declares its fields once, by name, in Fields().
// The same declaration serves cloning (Instantiate copies every field and remaps references
// inside the cloned tree), the content loader and anything else that walks configuration.
//
//   void Fields(FieldVisitor& f) override {
//     Base::Fields(f);
//     f("speed", speed);
//     f("target", target);   // Ref<GameObject>, Ref<SomeComponent>, vectors, nested structs...
//   }
//
// A FieldType describes the shape of a C++ type (made once per type by FieldTypeOf<T>()), so
// readers such as the content loader work on any field without knowing its C++ type.
// Supported: bool, integers, floating point, enums, std::string, glm::vec2/3/4, glm::quat,
// Ref<T>, std::shared_ptr<T> of a registered asset type (Assets.h), std::vector<T> of any
// supported T, and structs with a Fields(FieldVisitor&) member. A field of any other type does
// not compile, unless the type opts in to being copied only (CopyOnlyField<T>): such a field
// is cloned by value and refused by the content loader.
//
// A struct may also say how content writes it and what follows a read:
//   bool ReadContent(const nlohmann::ordered_json& value, ReferenceResolver& refs, std::string& error);
//                                                    // its own form, read instead of its fields
//   void OnContentRead();  // after its fields are read, e.g. to sort what content gave unsorted

#include <algorithm>
#include <concepts>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <nlohmann/json_fwd.hpp>

#include "engine/core/Assets.h"
#include "engine/core/Ref.h"

namespace engine {

/// Maps objects of a cloned tree to their copies; references outside the tree stay as they are.
class CloneMap {
 public:
  virtual ~CloneMap() = default;
  virtual Object* Map(Object* original) const = 0;
};

/// Finds the object a reference of a content file names; returns null and sets error when it
/// cannot. The content loader is one.
class ReferenceResolver {
 public:
  virtual ~ReferenceResolver() = default;
  virtual Object* Resolve(const nlohmann::ordered_json& reference, const std::type_info& wanted,
                          std::string& error) = 0;
};

enum class FieldKind { Bool, Int, Float, String, Vec2, Vec3, Vec4, Quat, Enum, Reference, Asset, List, Struct, Opaque };

class FieldVisitor;

/// Optional names for the values of an enum, for content files: specialise EnumNames<T>.
struct EnumName {
  std::string_view name;
  long long value;
};
template <class T>
struct EnumNames {
  static std::vector<EnumName> Get() { return {}; }
};

/// Specialise as std::true_type for a field type that is cloned by value and never read from
/// content (callbacks, caches, handles).
template <class T>
struct CopyOnlyField : std::false_type {};

struct FieldType {
  FieldKind kind = FieldKind::Opaque;
  const std::type_info* cppType = nullptr;
  /// Copies src into dst (both of this type), remapping references through the map.
  void (*copy)(void* dst, const void* src, const CloneMap& map) = nullptr;

  /// The type's own content form, tried instead of the kind's (see ReadContent above).
  bool (*readContent)(void* dst, const nlohmann::ordered_json& value, ReferenceResolver& refs,
                      std::string& error) = nullptr;
  /// Struct: runs after its fields have been read from content.
  void (*afterRead)(void* value) = nullptr;

  // Int and Enum; setInt takes values within minInt…maxInt only
  void (*setInt)(void* dst, long long value) = nullptr;
  long long (*getInt)(const void* src) = nullptr;
  long long minInt = 0;
  long long maxInt = 0;
  std::vector<EnumName> (*enumNames)() = nullptr;
  // Float; setFloat takes values within ±maxFloat only
  void (*setFloat)(void* dst, double value) = nullptr;
  double (*getFloat)(const void* src) = nullptr;
  double maxFloat = 0.0;
  // Reference: the referenced type, and an assignment that refuses objects of another type.
  const std::type_info* referenceType = nullptr;
  bool (*setReference)(void* dst, Object* target) = nullptr;
  Object* (*getReference)(const void* src) = nullptr;
  // Asset: assigns the asset of that name; false when there is none.
  const std::type_info* assetType = nullptr;
  bool (*setAsset)(void* dst, std::string_view name) = nullptr;
  // List
  const FieldType* (*element)() = nullptr;
  std::size_t (*size)(const void* list) = nullptr;
  void (*resize)(void* list, std::size_t n) = nullptr;
  void* (*at)(void* list, std::size_t i) = nullptr;
  // Struct
  void (*visitStruct)(void* value, FieldVisitor& visitor) = nullptr;
};

template <class T>
const FieldType& FieldTypeOf();

class FieldVisitor {
 public:
  virtual ~FieldVisitor() = default;

  template <class T>
  void operator()(std::string_view name, T& value) {
    Visit(name, &value, FieldTypeOf<T>());
  }

  virtual void Visit(std::string_view name, void* value, const FieldType& type) = 0;
};

/// Lists the fields of one object in declaration order.
class FieldCollector final : public FieldVisitor {
 public:
  struct Item {
    std::string_view name;
    void* value;
    const FieldType* type;
  };
  void Visit(std::string_view name, void* value, const FieldType& type) override {
    items.push_back({name, value, &type});
  }
  std::vector<Item> items;
};

/// Copies every declared field of src into dst; both are of the same type, so they declare the
/// same fields in the same order.
template <class T>
void CopyFields(T& dst, T& src, const CloneMap& map) {
  FieldCollector from;
  FieldCollector to;
  src.Fields(from);
  dst.Fields(to);
  const std::size_t n = std::min(from.items.size(), to.items.size());
  for (std::size_t i = 0; i < n; ++i) to.items[i].type->copy(to.items[i].value, from.items[i].value, map);
}

// ---------------------------------------------------------------------------------------------
// [SECTION] How each C++ type maps onto a FieldType

template <class T>
concept FieldStruct = requires(T& t, FieldVisitor& v) {
  t.Fields(v);
};
template <class T>
concept OwnContentForm = requires(T& t, const nlohmann::ordered_json& value, ReferenceResolver& refs,
                                  std::string& error) {
  { t.ReadContent(value, refs, error) } -> std::same_as<bool>;
};
template <class T>
concept ContentReadHook = requires(T& t) {
  t.OnContentRead();
};

namespace field_detail {

template <class T>
T& As(void* p) {
  return *static_cast<T*>(p);
}
template <class T>
const T& As(const void* p) {
  return *static_cast<const T*>(p);
}

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
  using Target = T;
};
template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {
  using Element = T;
};
template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {
  using Element = T;
};

template <class T>
Object* AsObject(T* p) {
  if constexpr (std::is_base_of_v<Object, T>) {
    return p;
  } else {
    return dynamic_cast<Object*>(p);
  }
}
template <class T>
T* FromObject(Object* o) {
  return dynamic_cast<T*>(o);
}

template <class T>
void CopyValue(void* dst, const void* src, const CloneMap& map) {
  if constexpr (IsRef<T>::value) {
    using Target = typename IsRef<T>::Target;
    Target* original = As<T>(src).get();
    As<T>(dst) = original ? FromObject<Target>(map.Map(AsObject(original))) : nullptr;
  } else if constexpr (IsVector<T>::value) {
    using E = typename IsVector<T>::Element;
    const auto& from = As<T>(src);
    auto& to = As<T>(dst);
    to.resize(from.size());
    for (std::size_t i = 0; i < from.size(); ++i) CopyValue<E>(&to[i], &from[i], map);
  } else if constexpr (FieldStruct<T>) {
    CopyFields(As<T>(dst), const_cast<T&>(As<T>(src)), map);  // Fields() hands out references
  } else {
    As<T>(dst) = As<T>(src);
  }
}

// The types content can read; a list is readable when its element is (checked at the element).
template <class T>
concept ContentReadable =
    OwnContentForm<T> || std::is_arithmetic_v<T> || std::is_enum_v<T> || std::is_same_v<T, std::string> ||
    std::is_same_v<T, glm::vec2> || std::is_same_v<T, glm::vec3> || std::is_same_v<T, glm::vec4> ||
    std::is_same_v<T, glm::quat> || IsRef<T>::value || IsSharedPtr<T>::value || IsVector<T>::value || FieldStruct<T>;

}  // namespace field_detail

/// Whether Fields() may declare a field of type T: content can read it, or it is copy-only.
template <class T>
concept FieldAccepted = field_detail::ContentReadable<T> || CopyOnlyField<T>::value;

namespace field_detail {

template <class Int>
void SetIntRange(FieldType& t) {
  using Limits = std::numeric_limits<Int>;
  t.minInt = static_cast<long long>(Limits::min());
  // Wider unsigned types than long long hold more than content can say.
  t.maxInt = Limits::max() > static_cast<unsigned long long>(std::numeric_limits<long long>::max())
                 ? std::numeric_limits<long long>::max()
                 : static_cast<long long>(Limits::max());
}

template <class T>
FieldType Describe() {
  FieldType t;
  t.cppType = &typeid(T);
  t.copy = &CopyValue<T>;
  if constexpr (OwnContentForm<T>) {
    t.readContent = [](void* d, const nlohmann::ordered_json& value, ReferenceResolver& refs, std::string& error) {
      return As<T>(d).ReadContent(value, refs, error);
    };
  }
  if constexpr (std::is_same_v<T, bool>) {
    t.kind = FieldKind::Bool;
  } else if constexpr (std::is_enum_v<T>) {
    t.kind = FieldKind::Enum;
    t.setInt = [](void* d, long long v) { As<T>(d) = static_cast<T>(v); };
    t.getInt = [](const void* s) { return static_cast<long long>(As<T>(s)); };
    SetIntRange<std::underlying_type_t<T>>(t);
    t.enumNames = &EnumNames<T>::Get;
  } else if constexpr (std::is_integral_v<T>) {
    t.kind = FieldKind::Int;
    t.setInt = [](void* d, long long v) { As<T>(d) = static_cast<T>(v); };
    t.getInt = [](const void* s) { return static_cast<long long>(As<T>(s)); };
    SetIntRange<T>(t);
  } else if constexpr (std::is_floating_point_v<T>) {
    t.kind = FieldKind::Float;
    t.setFloat = [](void* d, double v) { As<T>(d) = static_cast<T>(v); };
    t.getFloat = [](const void* s) { return static_cast<double>(As<T>(s)); };
    t.maxFloat = static_cast<double>(std::numeric_limits<T>::max());
  } else if constexpr (std::is_same_v<T, std::string>) {
    t.kind = FieldKind::String;
  } else if constexpr (std::is_same_v<T, glm::vec2>) {
    t.kind = FieldKind::Vec2;
  } else if constexpr (std::is_same_v<T, glm::vec3>) {
    t.kind = FieldKind::Vec3;
  } else if constexpr (std::is_same_v<T, glm::vec4>) {
    t.kind = FieldKind::Vec4;
  } else if constexpr (std::is_same_v<T, glm::quat>) {
    t.kind = FieldKind::Quat;
  } else if constexpr (IsRef<T>::value) {
    using Target = typename IsRef<T>::Target;
    t.kind = FieldKind::Reference;
    t.referenceType = &typeid(Target);
    t.setReference = [](void* d, Object* o) {
      Target* target = o ? FromObject<Target>(o) : nullptr;
      if (o && !target) return false;
      As<T>(d) = target;
      return true;
    };
    t.getReference = [](const void* s) -> Object* {
      Target* target = As<T>(s).get();
      return target ? AsObject(target) : nullptr;
    };
  } else if constexpr (IsSharedPtr<T>::value) {
    using E = typename IsSharedPtr<T>::Element;
    t.kind = FieldKind::Asset;
    t.assetType = &typeid(E);
    t.setAsset = [](void* d, std::string_view name) {
      std::shared_ptr<E> asset = Assets::Load<E>(name);
      if (!asset) return false;
      As<T>(d) = std::move(asset);
      return true;
    };
  } else if constexpr (IsVector<T>::value) {
    using E = typename IsVector<T>::Element;
    t.kind = FieldKind::List;
    t.element = [] { return &FieldTypeOf<E>(); };
    t.size = [](const void* l) { return As<T>(l).size(); };
    t.resize = [](void* l, std::size_t n) { As<T>(l).resize(n); };
    t.at = [](void* l, std::size_t i) -> void* { return &As<T>(l)[i]; };
  } else if constexpr (FieldStruct<T>) {
    t.kind = FieldKind::Struct;
    t.visitStruct = [](void* v, FieldVisitor& visitor) { As<T>(v).Fields(visitor); };
    if constexpr (ContentReadHook<T>) t.afterRead = [](void* v) { As<T>(v).OnContentRead(); };
  } else {
    static_assert(FieldAccepted<T>,
                  "content cannot read a field of this type: give it Fields(FieldVisitor&) or ReadContent, or "
                  "specialise engine::CopyOnlyField for it");
  }
  return t;
}

}  // namespace field_detail

template <class T>
const FieldType& FieldTypeOf() {
  static const FieldType type = field_detail::Describe<T>();
  return type;
}

}  // namespace engine
