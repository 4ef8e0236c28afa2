#pragma once
// ObjectBuilder: turns the object descriptions of one content file into objects.
//
//   { "name": "Player", "id": "player", "active": true, "layer": 8 or "Player", "tag": "Player",
//     "transform": { "type": "RectTransform"?, "localPosition": [0, 0, 0], ... },
//     "components": [ { "type": "Unit", "id": "unit", "enabled": true, <fields> }, ... ],
//     "children": [ <object>, ... ] }
//
// A template instance is { "template": "name", <the same keys as overrides> , "at": {
// "Child/Path": <overrides> } }: components whose type the template already has are changed,
// others are added; children are added. Of several components of one type the first is
// changed, or the one at "index" (0, 1, ...), or the one the template gave the same "id".
// A reference reaches them the same ways: {"ref": "point", "component": "SphereCollider",
// "index": 1} or {"ref": "point", "componentId": "trigger"}.
//
// Building happens in two passes so references can point forwards: Build() makes the objects
// (detached: in no scene, no hook run), Finish() sets every field, then runs the validation
// hooks. Errors are logged, naming the file, the object and the field; what is wrong is skipped
// and the rest is built.

#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/scene/FieldReader.h"

namespace engine {

class ObjectBuilder final : public ReferenceResolver {
 public:
  /// asTemplates: build template objects (for template files) instead of scene objects.
  ObjectBuilder(World& world, std::string file, bool asTemplates);

  /// Builds one object description (and its children); null when nothing could be built.
  GameObject* Build(const nlohmann::ordered_json& description, Transform* parent = nullptr);
  /// Sets the fields of everything built, then runs OnValidate on each component built (and on
  /// each transform that had fields in the description).
  void Finish();

  int errorCount() const { return errors_; }

  /// Objects nested deeper than this (children of children...) are left out, with an error.
  static constexpr int kMaxDepth = 256;

  Object* Resolve(const nlohmann::ordered_json& reference, const std::type_info& wanted, std::string& error) override;

 private:
  struct PendingFields {
    Ref<Component> component;
    const nlohmann::ordered_json* fields;
    std::string objectPath;
  };

  GameObject* BuildNew(const nlohmann::ordered_json& d, Transform* parent, const std::string& path);
  GameObject* BuildInstance(const nlohmann::ordered_json& d, Transform* parent, const std::string& path);
  void ApplyOverrides(GameObject& go, const nlohmann::ordered_json& d, const std::string& path, bool isNew);
  void ApplyTransform(GameObject& go, const nlohmann::ordered_json& t, const std::string& path);
  void ApplyComponent(GameObject& go, const nlohmann::ordered_json& c, const std::string& path, bool isNew);
  void Error(const std::string& objectPath, std::string_view field, const std::string& message);
  static bool IsObject(const nlohmann::ordered_json& d);

  World& world_;
  std::string file_;
  bool asTemplates_;
  std::map<std::string, Ref<Object>, std::less<>> ids_;
  std::vector<PendingFields> pending_;
  std::vector<Ref<Component>> built_;
  int errors_ = 0;
  int depth_ = 0;
};

}  // namespace engine
