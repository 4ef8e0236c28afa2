#pragma once
// Layout groups: stack the active direct children of a RectTransform in a column (vertical) or a
// row (horizontal), top to bottom or left to right, inside the padding and with spacing between.
//
// Along the stacking axis a child keeps its size unless the group controls it; with force-expand
// the free space is shared out equally: controlled children grow into their share, others are
// placed within it by the alignment. Across the axis a controlled, force-expanded child fills the
// group; others keep their size and are aligned. Children get their anchors set to the group's
// upper-left corner. The layout is redone once per frame (after the updates, before drawing);
// nested groups are laid out parents first. Rebuild() does it at once.

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/ui/Alignment.h"

namespace engine {

struct Padding {
  float left = 0.0f;
  float right = 0.0f;
  float top = 0.0f;
  float bottom = 0.0f;

  void Fields(FieldVisitor& f) {
    f("left", left);
    f("right", right);
    f("top", top);
    f("bottom", bottom);
  }
};

class LayoutGroup : public Component {
 public:
  Padding padding;
  float spacing = 0.0f;
  Alignment childAlignment = Alignment::TopLeft;
  bool childControlWidth = false;
  bool childControlHeight = false;
  bool childForceExpandWidth = true;
  bool childForceExpandHeight = true;
  /// Stacks from the other end.
  bool reverseArrangement = false;

  /// Lays out the direct children now.
  void Rebuild();

  void Awake() override;
  void LateUpdate() override;
  void Fields(FieldVisitor& f) override;

 protected:
  explicit LayoutGroup(bool vertical) : vertical_(vertical) {}

 private:
  bool vertical_;
};

class VerticalLayoutGroup final : public LayoutGroup {
 public:
  VerticalLayoutGroup() : LayoutGroup(true) {}
};

class HorizontalLayoutGroup final : public LayoutGroup {
 public:
  HorizontalLayoutGroup() : LayoutGroup(false) {}
};

}  // namespace engine
