#pragma once
// FieldReader: sets configuration fields from their JSON form in content files.
//
//   bool, integers, floats    JSON booleans and numbers
//   enums                     an integer, or a name the enum declares (EnumNames)
//   strings                   JSON strings
//   vec2/vec3/vec4            arrays of 2/3/4 numbers; a vec3 may be one number (all three);
//                             a vec4 may be a colour "#RRGGBB" or "#RRGGBBAA"
//   quaternions               Euler angles [x, y, z] in degrees, or [x, y, z, w]
//   references                null; {"ref": "id"} an object of the same file, with optional
//                             "path": "Child/Grandchild" and "component": "Type" (with
//                             "index": n for the n-th of the type) or "componentId": "id";
//                             {"template": "name"} a template root, with optional "component"
//   assets                    the asset's name as a string
//   lists                     arrays;  structs: objects of their fields

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/Field.h"
#include "engine/core/Log.h"

namespace engine {

/// Reads value into the field at dst. On failure returns false with a message in error (which
/// names the failing element for lists and structs) and leaves the field as it was or partly set.
bool ReadField(const FieldType& type, void* dst, const nlohmann::ordered_json& value, ReferenceResolver& refs,
               std::string& error);

/// Reads the members of a JSON object into the fields of something with Fields(); members listed
/// in skip are ignored. Calls onError(field, message) for each member that fails or is unknown.
template <class Owner, class OnError>
void ReadFields(Owner& owner, const nlohmann::ordered_json& object, ReferenceResolver& refs,
                std::initializer_list<std::string_view> skip, OnError&& onError);

// ---------------------------------------------------------------------------------------------

bool ReadStructFields(const FieldCollector& fields, const nlohmann::ordered_json& object, ReferenceResolver& refs,
                      std::initializer_list<std::string_view> skip,
                      const std::function<void(std::string_view, const std::string&)>& onError);

template <class Owner, class OnError>
void ReadFields(Owner& owner, const nlohmann::ordered_json& object, ReferenceResolver& refs,
                std::initializer_list<std::string_view> skip, OnError&& onError) {
  FieldCollector fields;
  owner.Fields(fields);
  ReadStructFields(fields, object, refs, skip, onError);
}

/// For asset files (materials, themes, pipelines...), which hold values only: a reference to a
/// scene object is refused.
class NoReferences final : public ReferenceResolver {
 public:
  Object* Resolve(const nlohmann::ordered_json&, const std::type_info&, std::string& error) override {
    error = "asset files cannot refer to scene objects";
    return nullptr;
  }
};

/// Reads an asset's fields from the JSON of its file; each bad field is logged with the file's
/// name and left at its default.
template <class T>
void ReadAssetFields(T& asset, const nlohmann::ordered_json& json, const std::string& file,
                     std::initializer_list<std::string_view> skip = {}) {
  NoReferences refs;
  ReadFields(asset, json, refs, skip, [&](std::string_view field, const std::string& message) {
    Log::Error(file + ": field '" + std::string(field) + "': " + message);
  });
}

}  // namespace engine
