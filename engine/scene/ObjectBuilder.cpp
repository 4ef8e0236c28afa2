/*
 * Builds object trees from JSON descriptions in two phases. Build makes the objects and components
 * recursively, either new or copied from a template, records their ids and queues their fields
 * unread. Finish, called after the last Build, reads the queued fields and then validates the
 * components. The split lets a reference name an object that comes later in the file, as Resolve
 * looks ids up only when all are known. The queue points into the JSON, so the document must stay
 * alive and unmoved until Finish returns. Errors are counted and logged, and the rest is still
 * built.
 */
#include "engine/scene/ObjectBuilder.h"

#include <algorithm>

#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Templates.h"

namespace engine {
namespace {

using json = nlohmann::ordered_json;

constexpr std::string_view kObjectKeys[] = {"name",      "id",         "active",   "layer",    "tag",
                                            "transform", "components", "children", "template", "at"};

// The component of the type at that place among the object's components of the type.
Component* FindOfType(const GameObject& go, const ComponentType& type, long long index = 0) {
  for (const auto& c : go.components()) {
    if (&c->type() == &type && index-- == 0) return c.get();
  }
  return nullptr;
}

// The component content gave that id, of the type when one is given.
Component* FindByContentId(const GameObject& go, const ComponentType* type, std::string_view id) {
  for (const auto& c : go.components()) {
    if (c->contentIdInternal == id && (!type || &c->type() == type)) return c.get();
  }
  return nullptr;
}

// Refuses negative numbers and floats, so 1.0 is no index.
bool IsIndex(const json& value) { return value.is_number_integer() && value.get<long long>() >= 0; }

}  // namespace

ObjectBuilder::ObjectBuilder(World& world, std::string file, bool asTemplates)
    : world_(world), file_(std::move(file)), asTemplates_(asTemplates) {}

bool ObjectBuilder::IsObject(const json& d) { return d.is_object(); }

// An empty field leaves the field part out of the message, for errors that concern the object as a
// whole.
void ObjectBuilder::Error(const std::string& objectPath, std::string_view field, const std::string& message) {
  ++errors_;
  std::string line = file_ + ": object '" + objectPath + "'";
  if (!field.empty()) line += ", field '" + std::string(field) + "'";
  Log::Error(line + ": " + message);
}

// Returns null when the object is left out. The caller places a root; a child is attached to
// parent here.
GameObject* ObjectBuilder::Build(const json& d, Transform* parent) {
  // The path for messages holds the direct parent's name only, such as "Car/Wheel", not the full
  // chain of ancestors.
  const std::string parentPath = parent ? std::string(parent->name()) + "/" : std::string();
  if (!IsObject(d)) {
    Error(parentPath + "?", "", "an object description must be a JSON object");
    return nullptr;
  }
  // This name serves the messages. An instance without a "name" key is reported as "GameObject"
  // but keeps its template's name.
  std::string name = "GameObject";
  if (d.contains("name") && d["name"].is_string()) name = d["name"].get<std::string>();
  const std::string path = parentPath + name;
  // Building recurses through the children: a file nested too deep would run out of stack.
  if (depth_ >= kMaxDepth) {
    Error(path, "children",
          "objects nest deeper than " + std::to_string(kMaxDepth) + " levels; the deeper ones are left out");
    return nullptr;
  }
  ++depth_;
  // Restores the depth on every return below, also when the object could not be built, so siblings
  // start at the same level.
  struct Leave {
    int& depth;
    ~Leave() { --depth; }
  } leave{depth_};

  GameObject* go = d.contains("template") ? BuildInstance(d, parent, path) : BuildNew(d, parent, path);
  if (!go) return nullptr;
  // Registered after the object's components and children, whose ids went in during the build.
  // emplace keeps the first entry, so of two equal ids the earlier registered one stays the target
  // of references.
  if (d.contains("id")) {
    if (!d["id"].is_string()) {
      Error(path, "id", "expected a string");
    } else if (!ids_.emplace(d["id"].get<std::string>(), go).second) {
      Error(path, "id", "the id '" + d["id"].get<std::string>() + "' is used twice in this file");
    }
  }
  return go;
}

// Makes an empty object owned by the world and fills it from the description. isNew is true, so
// each listed component is added, not matched with an existing one.
GameObject* ObjectBuilder::BuildNew(const json& d, Transform* parent, const std::string& path) {
  GameObject& go = world_.AdoptObjectInternal(std::make_unique<GameObject>(world_, "GameObject", asTemplates_));
  if (parent) go.transform().SetParent(parent, false);
  ApplyOverrides(go, d, path, true);
  return &go;
}

GameObject* ObjectBuilder::BuildInstance(const json& d, Transform* parent, const std::string& path) {
  if (!d["template"].is_string()) {
    Error(path, "template", "expected the name of a template");
    return nullptr;
  }
  const std::string name = d["template"].get<std::string>();
  const GameObject* source = Templates::Find(name);
  if (!source) {
    Error(path, "template", "no template named '" + name + "' could be loaded; the object is left out");
    return nullptr;
  }
  // The copy takes asTemplates_, so a template built from another template is itself a template.
  // It is detached and has run no hooks, so the overrides below come first.
  GameObject& go = CopyTreeDetachedInternal(*source, asTemplates_);
  if (parent) go.transform().SetParent(parent, false);
  ApplyOverrides(go, d, path, false);

  if (d.contains("at")) {
    if (!d["at"].is_object()) {
      Error(path, "at", "expected an object of child paths and their changes");
    } else {
      // Child paths are looked up after the root's own changes, so they can also reach objects
      // added by its "children" key. A path that fails is reported and the others still apply.
      for (const auto& [childPath, changes] : d["at"].items()) {
        Transform* child = go.transform().Find(childPath);
        if (!child) {
          Error(path, "at", "the template has no child '" + childPath + "'");
        } else if (!changes.is_object()) {
          Error(path + "/" + childPath, "", "changes must be a JSON object");
        } else {
          ApplyOverrides(child->gameObject(), changes, path + "/" + childPath, false);
        }
      }
    }
  }
  return &go;
}

// Applies the keys shared by new objects, instances and the "at" changes of a template's children.
// Absent keys leave the present value alone, and a bad value is reported without stopping the
// remaining keys.
void ObjectBuilder::ApplyOverrides(GameObject& go, const json& d, const std::string& path, bool isNew) {
  // Reports misspelt keys, which would otherwise have no effect and go unnoticed.
  for (const auto& [key, value] : d.items()) {
    if (std::find(std::begin(kObjectKeys), std::end(kObjectKeys), key) == std::end(kObjectKeys)) {
      Error(path, key, "unknown key of an object description");
    }
  }
  if (d.contains("name")) {
    if (d["name"].is_string()) {
      go.SetName(d["name"].get<std::string>());
    } else {
      Error(path, "name", "expected a string");
    }
  }
  if (d.contains("active")) {
    if (d["active"].is_boolean()) {
      go.SetActive(d["active"].get<bool>());
    } else {
      Error(path, "active", "expected true or false");
    }
  }
  if (d.contains("layer")) {
    const json& layer = d["layer"];
    if (layer.is_number_integer() && layer.get<long long>() >= 0 && layer.get<long long>() <= 31) {
      go.SetLayer(layer.get<int>());
    } else if (layer.is_string() && Layers::NameToLayer(layer.get<std::string>()) >= 0) {
      go.SetLayer(Layers::NameToLayer(layer.get<std::string>()));
    } else {
      Error(path, "layer", "expected a layer number 0…31 or a layer name of content/layers.json");
    }
  }
  if (d.contains("tag")) {
    if (d["tag"].is_string()) {
      go.SetTag(d["tag"].get<std::string>());
    } else {
      Error(path, "tag", "expected a string");
    }
  }
  if (d.contains("transform")) {
    if (d["transform"].is_object()) {
      ApplyTransform(go, d["transform"], path);
    } else {
      Error(path, "transform", "expected an object of transform fields");
    }
  }
  if (d.contains("components")) {
    if (d["components"].is_array()) {
      for (const json& c : d["components"]) ApplyComponent(go, c, path, isNew);
    } else {
      Error(path, "components", "expected an array of components");
    }
  }
  // Comes after "transform", which may change the transform's type: the children are attached to
  // the address of the transform the object has by now.
  if (d.contains("children")) {
    if (d["children"].is_array()) {
      // The result is not needed: a child that fails has been reported, and its siblings are still
      // built.
      for (const json& child : d["children"]) Build(child, &go.transform());
    } else {
      Error(path, "children", "expected an array of objects");
    }
  }
}

void ObjectBuilder::ApplyTransform(GameObject& go, const json& t, const std::string& path) {
  if (t.contains("type")) {
    // A "type" that is no string ends as null and gets the same error as an unknown name.
    const ComponentType* type = t["type"].is_string() ? ComponentRegistry::Find(t["type"].get<std::string>()) : nullptr;
    if (!type || !type->isTransform || !type->create) {
      // Only the change of type is dropped; the fields are still queued for the transform the
      // object already has.
      Error(path, "transform", "'type' must name a registered transform type");
    } else if (&go.transform().type() != type) {
      go.AddComponentInternal(type->create(), *type);
    }
  }
  // Taken after any change of type, so the queue refers to the transform that stays.
  pending_.push_back({&go.transform(), &t, path});
  built_.emplace_back(&go.transform());  // a RectTransform places itself from its loaded fields
}

// Finds or makes the component for one entry, sets its enabled state and id, and queues its
// fields. With isNew a component is always made; otherwise an existing one is preferred.
void ObjectBuilder::ApplyComponent(GameObject& go, const json& c, const std::string& path, bool isNew) {
  if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
    Error(path, "components", "each component needs a \"type\"");
    return;
  }
  const std::string typeName = c["type"].get<std::string>();
  const ComponentType* type = ComponentRegistry::Find(typeName);
  if (!type) {
    Error(path, "components", "unknown component type '" + typeName + "'; it is left out");
    return;
  }
  if (type->isTransform) {
    Error(path, "components", "a transform is set with the \"transform\" key");
    return;
  }
  // An instance changes the template's component of the type: the first, the one at "index"
  // among them, or the one the template gave the same "id".
  Component* component = nullptr;
  // An explicit index must hit an existing component. With two of the type, index 1 changes the
  // second and index 2 is an error; nothing is added.
  if (c.contains("index")) {
    if (isNew || !IsIndex(c["index"])) {
      Error(path, typeName + ".index", "\"index\" picks one of a template's components of a type: 0, 1, ...");
      return;
    }
    component = FindOfType(go, *type, c["index"].get<long long>());
    if (!component) {
      Error(path, typeName + ".index",
            "the template has no " + typeName + " at index " + c["index"].dump() + " (counted from 0)");
      return;
    }
  } else if (!isNew) {
    // The id is tried first, then the first component of the type. A new component is added to an
    // instance only if the object has none of that type.
    if (c.contains("id") && c["id"].is_string()) component = FindByContentId(go, type, c["id"].get<std::string>());
    if (!component) component = FindOfType(go, *type);
  }
  if (!component) {
    if (!type->create) {
      Error(path, "components", "component type '" + typeName + "' cannot be made from content");
      return;
    }
    component = &go.AddComponentInternal(type->create(), *type);
  }
  if (c.contains("enabled")) {
    if (c["enabled"].is_boolean()) {
      component->SetEnabled(c["enabled"].get<bool>());
    } else {
      Error(path, typeName + ".enabled", "expected true or false");
    }
  }
  if (c.contains("id")) {
    // The emplace in the condition does the registering. Objects and components share one set of
    // ids, and a component whose id is already taken keeps its former content id.
    if (!c["id"].is_string() || !ids_.emplace(c["id"].get<std::string>(), component).second) {
      Error(path, typeName + ".id", "expected a string not used before in this file");
    } else {
      component->contentIdInternal = c["id"].get<std::string>();
    }
  }
  // Fields wait for Finish because they may refer to objects not built yet.
  pending_.push_back({component, &c, path});
  built_.emplace_back(component);
}

// Must run after all Build calls whose objects refer to each other, and while their JSON still
// exists.
void ObjectBuilder::Finish() {
  for (const PendingFields& p : pending_) {
    Component* component = p.component.get();
    // The component may have been destroyed since it was queued; its fields are then dropped.
    if (!component) continue;
    const std::string prefix = component->type().isTransform ? "transform." : component->type().name + ".";
    // Passes this builder as the resolver, so references in the fields arrive in Resolve. The
    // skipped keys were handled when the component was built. Entries are read in queue order, so
    // a later change to the same component wins.
    ReadFields(*component, *p.fields, *this, {"type", "id", "enabled", "index"},
               [&](std::string_view field, const std::string& message) {
                 Error(p.objectPath, prefix + std::string(field), message);
               });
  }
  pending_.clear();
  // A separate loop after all fields are read, so OnValidate can rely on other components having
  // their loaded values too.
  for (const Ref<Component>& ref : built_) {
    if (Component* c = ref.get()) c->OnValidate();
  }
  built_.clear();
}

// Narrows the target step by step: the object or component of "ref" or the template root, then the
// child at "path", then a component of that object. Returns null with a message in error when a
// step fails. The type the field expects is not examined here.
Object* ObjectBuilder::Resolve(const json& reference, const std::type_info&, std::string& error) {
  // Without this check a misspelt "component" would be ignored and the object itself returned in
  // place of its component.
  for (const auto& [key, value] : reference.items()) {
    if (key != "ref" && key != "template" && key != "path" && key != "component" && key != "index" &&
        key != "componentId") {
      error = "unknown key '" + key + "' in a reference";
      return nullptr;
    }
  }
  Object* target = nullptr;
  if (reference.contains("ref") && reference["ref"].is_string()) {
    const std::string id = reference["ref"].get<std::string>();
    auto it = ids_.find(id);
    // An id whose object no longer exists is treated like an unknown one.
    if (it == ids_.end() || !it->second) {
      error = "no object or component with id '" + id + "' in this file";
      return nullptr;
    }
    target = it->second.get();
  } else if (reference.contains("template") && reference["template"].is_string()) {
    // Refers to the template itself; no copy is made.
    target = Templates::Find(reference["template"].get<std::string>());
    if (!target) {
      error = "no template named '" + reference["template"].get<std::string>() + "'";
      return nullptr;
    }
  } else {
    error = "a reference needs \"ref\": \"id\" or \"template\": \"name\"";
    return nullptr;
  }

  // Null when the id belongs to a component. Such a reference works on its own, but "path" and the
  // component keys need an object and fail below.
  auto* go = dynamic_cast<GameObject*>(target);
  if (reference.contains("path")) {
    Transform* child =
        go && reference["path"].is_string() ? go->transform().Find(reference["path"].get<std::string>()) : nullptr;
    if (!child) {
      error = "no child at the path of the reference";
      return nullptr;
    }
    go = &child->gameObject();
    target = go;
  }
  // A component of the object: of a type ("component"), the one at "index" among those, or the
  // one content gave an id ("componentId", which a template's copies keep).
  if (reference.contains("component") || reference.contains("index") || reference.contains("componentId")) {
    // Stays null when "component" is absent; "componentId" then matches a component of whatever
    // type.
    const ComponentType* type = nullptr;
    if (reference.contains("component")) {
      type = reference["component"].is_string() ? ComponentRegistry::Find(reference["component"].get<std::string>())
                                                : nullptr;
      if (!type) {
        error = "\"component\" must name a registered component type";
        return nullptr;
      }
    }
    if (!go) {
      error = "only an object has components to refer to";
      return nullptr;
    }
    Component* component = nullptr;
    // "componentId" takes precedence over "index". An "index" needs "component" beside it, as it
    // counts within one type; "component" alone means the first of that type.
    if (reference.contains("componentId")) {
      if (!reference["componentId"].is_string()) {
        error = "\"componentId\" must be the id of a component";
        return nullptr;
      }
      component = FindByContentId(*go, type, reference["componentId"].get<std::string>());
    } else if (reference.contains("index")) {
      if (!type || !IsIndex(reference["index"])) {
        error = "\"index\" picks one of the object's components of the \"component\" type: 0, 1, ...";
        return nullptr;
      }
      component = FindOfType(*go, *type, reference["index"].get<long long>());
    } else {
      component = FindOfType(*go, *type);
    }
    if (!component) {
      error = "the referenced object has no such component";
      if (reference.contains("index")) error += " (index " + reference["index"].dump() + ", counted from 0)";
      return nullptr;
    }
    target = component;
  }
  return target;
}

}  // namespace engine
