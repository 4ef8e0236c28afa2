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
// A field's type is described by a FieldType, made once per C++ type by FieldTypeOf<T>().
// Supported: bool, integers, floats, enums, std::string, glm vectors and quaternions,
// Ref<T>, std::vector<T> of any supported T, and structs that have a Fields(FieldVisitor&) member.

#include <algorithm>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class Object;

/// Maps objects of a cloned tree to their copies; references outside the tree stay as they are.
class CloneMap {
 public:
  virtual ~CloneMap() = default;
  virtual Object* Map(Object* original) const = 0;
};

enum class FieldKind { Value, Reference, List, Struct };

class FieldVisitor;

struct FieldType {
  FieldKind kind;
  /// Copies src into dst (both of this type), remapping references through the map.
  void (*copy)(void* dst, const void* src, const CloneMap& map);
  /// For Struct: visits the struct's fields.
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

// ---------------------------------------------------------------------------------------------
// Implementation of the type descriptors.

template <class T>
struct FieldCodec {
  static constexpr FieldKind kind = FieldKind::Value;
  static void Copy(T& dst, const T& src, const CloneMap&) { dst = src; }
};

template <class T>
struct FieldCodec<Ref<T>> {
  static constexpr FieldKind kind = FieldKind::Reference;
  static void Copy(Ref<T>& dst, const Ref<T>& src, const CloneMap& map) {
    T* original = src.get();
    if (!original) {
      dst = nullptr;
      return;
    }
    Object* base;
    if constexpr (std::is_base_of_v<Object, T>) {
      base = original;
    } else {
      base = dynamic_cast<Object*>(original);
    }
    Object* mapped = map.Map(base);
    if constexpr (std::is_base_of_v<Object, T>) {
      dst = static_cast<T*>(mapped);
    } else {
      dst = dynamic_cast<T*>(mapped);
    }
  }
};

template <class T>
struct FieldCodec<std::vector<T>> {
  static constexpr FieldKind kind = FieldKind::List;
  static void Copy(std::vector<T>& dst, const std::vector<T>& src, const CloneMap& map) {
    dst.resize(src.size());
    for (std::size_t i = 0; i < src.size(); ++i) FieldCodec<T>::Copy(dst[i], src[i], map);
  }
};

template <class T>
concept FieldStruct = requires(T& t, FieldVisitor& v) {
  t.Fields(v);
};

/// Structs are copied field by field, so references inside them are remapped too.
template <class T>
requires FieldStruct<T>
struct FieldCodec<T> {
  static constexpr FieldKind kind = FieldKind::Struct;
  static void Copy(T& dst, const T& src, const CloneMap& map);
};

template <class T>
const FieldType& FieldTypeOf() {
  static const FieldType type = [] {
    FieldType t{FieldCodec<T>::kind, [](void* dst, const void* src, const CloneMap& map) {
                  FieldCodec<T>::Copy(*static_cast<T*>(dst), *static_cast<const T*>(src), map);
                }};
    if constexpr (FieldStruct<T>) {
      t.visitStruct = [](void* value, FieldVisitor& visitor) { static_cast<T*>(value)->Fields(visitor); };
    }
    return t;
  }();
  return type;
}

/// Lists the fields of one object in declaration order.
class FieldCollector final : public FieldVisitor {
 public:
  struct Item {
    void* value;
    const FieldType* type;
  };
  void Visit(std::string_view, void* value, const FieldType& type) override { items.push_back({value, &type}); }
  std::vector<Item> items;
};

/// Copies every declared field of src into dst. Both must declare the same fields in the same
/// order, which holds for two objects of the same type.
template <class T>
void CopyFields(T& dst, T& src, const CloneMap& map) {
  FieldCollector from;
  FieldCollector to;
  src.Fields(from);
  dst.Fields(to);
  const std::size_t n = std::min(from.items.size(), to.items.size());
  for (std::size_t i = 0; i < n; ++i) to.items[i].type->copy(to.items[i].value, from.items[i].value, map);
}

template <class T>
requires FieldStruct<T>
void FieldCodec<T>::Copy(T& dst, const T& src, const CloneMap& map) {
  CopyFields(dst, const_cast<T&>(src), map);  // Fields() is non-const: it hands out references
}

}  // namespace engine
