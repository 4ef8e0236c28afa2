/*
 * Turns parsed JSON into the values of C++ fields, steered by a FieldType that gives the kind of
 * field and the functions that set it. ReadField chooses by kind and calls itself for list
 * elements; structs go through ReadStructFields, which matches keys to fields by name and calls
 * ReadField again. Failures return false with a text, and lists and structs put their index or
 * field name in front, so the message grows into a path such as ".points: [2]: expected a number,
 * got a string".
 */
#include "engine/scene/FieldReader.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"

namespace engine {
namespace {

using json = nlohmann::ordered_json;

std::string Describe(const json& value) {
  switch (value.type()) {
    case json::value_t::null: return "null";
    case json::value_t::boolean: return "a boolean";
    case json::value_t::string: return "a string";
    case json::value_t::array: return "an array";
    case json::value_t::object: return "an object";
    // Covers the three number types of the JSON library: signed, unsigned and floating.
    default: return "a number";
  }
}

// Returns false so that a caller can set the message and leave in one statement; OutOfRange does
// the same.
bool Fail(std::string& error, std::string_view expected, const json& got) {
  error = "expected " + std::string(expected) + ", got " + Describe(got);
  return false;
}

bool OutOfRange(std::string& error, const json& value, const std::string& range) {
  error = value.dump() + " is outside the range of this field (" + range + ")";
  return false;
}

// A float from a JSON number; a double beyond the float range does not fit.
bool ReadFloat(const json& value, float& out, std::string& error) {
  if (!value.is_number()) return Fail(error, "a number", value);
  const double d = value.get<double>();
  // Tested before the cast, because converting a double beyond the float range is undefined.
  if (std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max())) {
    return OutOfRange(error, value, "a float");
  }
  out = static_cast<float>(d);
  return true;
}

// Writes straight into out, which must have room for N floats; elements before a bad one have been
// stored by then.
template <int N>
bool ReadNumbers(const json& value, float* out, std::string& error) {
  if (!value.is_array() || value.size() != N) {
    return Fail(error, fmt::format("an array of {} numbers", N), value);
  }
  for (int i = 0; i < N; ++i) {
    const json& element = value[static_cast<std::size_t>(i)];
    if (!element.is_number()) return Fail(error, "numbers in the array", element);
    if (!ReadFloat(element, out[i], error)) return false;
  }
  return true;
}

// A whole number within the field's range, from an integer or a float without a fraction.
bool ReadWhole(const FieldType& type, const json& value, long long& out, std::string& error) {
  const std::string range = std::to_string(type.minInt) + "…" + std::to_string(type.maxInt);
  // Must come before the integer test, which is also true for unsigned values. Numbers from 2^63
  // up do not fit a long long and would turn negative.
  if (value.is_number_unsigned()) {
    const auto u = value.get<unsigned long long>();
    if (u > static_cast<unsigned long long>(std::numeric_limits<long long>::max())) {
      return OutOfRange(error, value, range);
    }
    out = static_cast<long long>(u);
  } else if (value.is_number_integer()) {
    out = value.get<long long>();
  } else if (value.is_number_float()) {
    const double d = value.get<double>();
    // 3.0 passes as 3, while 3.5 is refused.
    if (std::floor(d) != d) return Fail(error, "a whole number", value);
    // Only doubles within ±2^63 convert to long long at all.
    if (!(d >= -0x1p63 && d < 0x1p63)) return OutOfRange(error, value, range);
    out = static_cast<long long>(d);
  } else {
    return Fail(error, "a whole number", value);
  }
  // The field's own limits come last, once the value is held exactly: with limits 0 and 255, 256
  // gives "256 is outside the range of this field (0…255)".
  if (out < type.minInt || out > type.maxInt) return OutOfRange(error, value, range);
  return true;
}

// Takes a name, matched exactly, or a number. Both end in setInt, so the width of the enum stays
// the FieldType's concern.
bool ReadEnum(const FieldType& type, void* dst, const json& value, std::string& error) {
  const std::vector<EnumName> names = type.enumNames();
  if (value.is_string()) {
    for (const EnumName& n : names) {
      if (n.name == value.get<std::string>()) {
        type.setInt(dst, n.value);
        return true;
      }
    }
    error = "'" + value.get<std::string>() + "' is not one of the names of this field";
    return false;
  }
  if (!value.is_number()) return Fail(error, "a name or a whole number", value);
  long long n = 0;
  if (!ReadWhole(type, value, n, error)) return false;
  // An enum without listed names takes any number within its range; otherwise the number must be
  // one of the listed values, and the error spells them out, as in "7 is not a value of this field
  // (Off = 0, On = 1)".
  if (!names.empty() && std::none_of(names.begin(), names.end(), [n](const EnumName& e) { return e.value == n; })) {
    std::string known;
    for (const EnumName& e : names)
      known += (known.empty() ? "" : ", ") + std::string(e.name) + " = " + std::to_string(e.value);
    error = std::to_string(n) + " is not a value of this field (" + known + ")";
    return false;
  }
  type.setInt(dst, n);
  return true;
}

// "#FF8000" gives 1, 128 / 255 (about 0.502), 0 and an alpha of 1. The length is tested first, so
// the reads of text[0] and of the digit pairs stay inside the string.
bool ReadHexColour(const std::string& text, glm::vec4& out) {
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
  // std::stoi would accept a sign or a space and throw on other letters, so the digits are checked
  // beforehand. The cast is needed because isxdigit is undefined for negative chars.
  if (!std::all_of(text.begin() + 1, text.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); })) {
    return false;
  }
  auto channel = [&](std::size_t at) {
    return static_cast<float>(std::stoi(text.substr(at, 2), nullptr, 16)) / 255.0f;
  };
  out = {channel(1), channel(3), channel(5), text.size() == 9 ? channel(7) : 1.0f};
  return true;
}

}  // namespace

// dst must point at an object of the type that the FieldType describes; the casts below are not
// checked.
bool ReadField(const FieldType& type, void* dst, const json& value, ReferenceResolver& refs, std::string& error) {
  // A type's own reader goes before its kind, so the switch is not reached for it.
  if (type.readContent) return type.readContent(dst, value, refs, error);
  switch (type.kind) {
    case FieldKind::Bool:
      if (!value.is_boolean()) return Fail(error, "true or false", value);
      *static_cast<bool*>(dst) = value.get<bool>();
      return true;
    case FieldKind::Int: {
      long long n = 0;
      if (!ReadWhole(type, value, n, error)) return false;
      type.setInt(dst, n);
      return true;
    }
    case FieldKind::Enum: return ReadEnum(type, dst, value, error);
    case FieldKind::Float: {
      if (!value.is_number()) return Fail(error, "a number", value);
      const double d = value.get<double>();
      // The limit comes from the field's type, so one kind serves floating types of different
      // size.
      if (std::fabs(d) > type.maxFloat) return OutOfRange(error, value, "a " + DemangledName(*type.cppType));
      type.setFloat(dst, d);
      return true;
    }
    case FieldKind::String:
      if (!value.is_string()) return Fail(error, "a string", value);
      *static_cast<std::string*>(dst) = value.get<std::string>();
      return true;
    // Passes the address of x as an array, relying on glm keeping the components next to each
    // other in memory.
    case FieldKind::Vec2: return ReadNumbers<2>(value, &static_cast<glm::vec2*>(dst)->x, error);
    case FieldKind::Vec3:
      // One number fills all three components: 2 gives (2, 2, 2).
      if (value.is_number()) {
        float all = 0.0f;
        if (!ReadFloat(value, all, error)) return false;
        *static_cast<glm::vec3*>(dst) = glm::vec3(all);
        return true;
      }
      return ReadNumbers<3>(value, &static_cast<glm::vec3*>(dst)->x, error);
    case FieldKind::Vec4:
      if (value.is_string()) {
        if (ReadHexColour(value.get<std::string>(), *static_cast<glm::vec4*>(dst))) return true;
        error = fmt::format("'{}' is not a colour like #RRGGBB or #RRGGBBAA", value.get<std::string>());
        return false;
      }
      return ReadNumbers<4>(value, &static_cast<glm::vec4*>(dst)->x, error);
    case FieldKind::Quat: {
      // Read into a local first, so a bad element leaves the field as it was. The number of
      // elements picks the form, and JSON puts w last while the glm constructor takes it first.
      float n[4];
      if (value.is_array() && value.size() == 3 && ReadNumbers<3>(value, n, error)) {
        *static_cast<glm::quat*>(dst) = EulerToQuat({n[0], n[1], n[2]});
        return true;
      }
      if (value.is_array() && value.size() == 4 && ReadNumbers<4>(value, n, error)) {
        *static_cast<glm::quat*>(dst) = glm::normalize(glm::quat(n[3], n[0], n[1], n[2]));
        return true;
      }
      return Fail(error, "Euler angles [x, y, z] or a quaternion [x, y, z, w]", value);
    }
    case FieldKind::Reference: {
      if (value.is_null()) return type.setReference(dst, nullptr);
      if (!value.is_object()) return Fail(error, "a reference like {\"ref\": \"id\"} or null", value);
      Object* target = refs.Resolve(value, *type.referenceType, error);
      if (!target) return false;
      // The target itself is tried before its components, so a field that can hold the game object
      // gets it and not a component.
      if (type.setReference(dst, target)) return true;
      // A game object stands for its first component of the wanted type.
      if (auto* go = dynamic_cast<GameObject*>(target)) {
        // The order of the components decides when several would fit.
        for (const auto& c : go->components()) {
          if (type.setReference(dst, c.get())) return true;
        }
      }
      error = "the referenced object '" + target->name() + "' is not of the field's type " +
              DemangledName(*type.referenceType);
      return false;
    }
    case FieldKind::Asset:
      // Null is accepted and leaves the asset that the field already has.
      if (value.is_null()) return true;
      if (!value.is_string()) return Fail(error, "the name of an asset", value);
      if (type.setAsset(dst, value.get<std::string>())) return true;
      error = "no " + DemangledName(*type.assetType) + " asset named '" + value.get<std::string>() + "'";
      return false;
    case FieldKind::List: {
      if (!value.is_array()) return Fail(error, "an array", value);
      // Sized before any element's address is taken, since growing the list may move its elements.
      // The list takes the length of the JSON array.
      type.resize(dst, value.size());
      const FieldType& element = *type.element();
      bool ok = true;
      for (std::size_t i = 0; i < value.size(); ++i) {
        std::string inner;
        if (!ReadField(element, type.at(dst, i), value[i], refs, inner)) {
          // Only the first failure is reported, but the loop goes on, so later good elements are
          // still read.
          if (ok) error = fmt::format("[{}]: {}", i, inner);
          ok = false;
        }
      }
      return ok;
    }
    case FieldKind::Struct: {
      if (!value.is_object()) return Fail(error, "an object", value);
      FieldCollector fields;
      // Fills the collector with the members of this very object, so what is read below lands in
      // dst.
      type.visitStruct(dst, fields);
      bool ok = true;
      ReadStructFields(fields, value, refs, {}, [&](std::string_view name, const std::string& message) {
        if (ok) error = fmt::format(".{}: {}", name, message);
        ok = false;
      });
      // Runs even when some member failed, after all of them have been tried.
      if (type.afterRead) type.afterRead(dst);
      return ok;
    }
    case FieldKind::Opaque: error = "this field cannot be set from content"; return false;
  }
  return false;
}

// Goes by the keys in the JSON, not by the fields: a field that is not mentioned keeps its value.
// Problems go to onError one by one, and reading continues after each.
bool ReadStructFields(const FieldCollector& fields, const json& object, ReferenceResolver& refs,
                      std::initializer_list<std::string_view> skip,
                      const std::function<void(std::string_view, const std::string&)>& onError) {
  bool ok = true;
  for (const auto& member : object.items()) {
    const std::string& key = member.key();
    const json& value = member.value();
    // Skipped keys are left out before the lookup, so they are not reported as unknown.
    if (std::find(skip.begin(), skip.end(), key) != skip.end()) continue;
    const std::string& name = key;  // clang 14 cannot capture a structured binding
    auto it =
        std::find_if(fields.items.begin(), fields.items.end(), [&](const auto& item) { return item.name == name; });
    if (it == fields.items.end()) {
      // An unknown key is an error, so a misspelt field name does not pass unnoticed.
      onError(key, "no such field");
      ok = false;
      continue;
    }
    std::string error;
    if (!ReadField(*it->type, it->value, value, refs, error)) {
      onError(key, error);
      ok = false;
    }
  }
  return ok;
}

}  // namespace engine
