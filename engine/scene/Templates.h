#pragma once
// Templates: the game's prefabs, one content file each (content/templates/<name>.json, the file
// holding one object description). A template is loaded once per world and keeps one identity
// (its root object), which pools key on; Instantiate makes scene copies of it.

#include <string_view>

namespace engine {

class GameObject;

class Templates {
 public:
  /// The root of the named template, loading it on first use; null (logged) when it is missing
  /// or cannot be built.
  static GameObject* Find(std::string_view name);
  /// The next Find of the name reads its file again (after an edit). Copies made from the old
  /// root, and pools keyed on it, keep the old one.
  static void Forget(std::string_view name);
  /// The name a template root was loaded under; empty for other objects.
  static std::string_view NameOf(const GameObject& root);
};

}  // namespace engine
