#pragma once
// Canvas: the root of a UI tree.
//
// A screen-space canvas covers the screen: its rectangle is the screen measured in reference
// units (referenceResolution, scaled to the screen by blending a width match and a height match)
// and it is scaled back up, so everything below it is laid out in reference units while its
// world positions are screen pixels (origin bottom left). A world-space canvas is placed like
// any object (labels above units, numbers on walls) and keeps its own size and scale.
//
// Elements draw in hierarchy order: parents before children, siblings in order; later elements
// are on top. Screen-space canvases draw after world-space ones, by sortingOrder (equal orders in
// the order the canvases were enabled). A disabled
// canvas (nested or not) hides its subtree from drawing and from pointer events.

#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"

namespace engine {

class Graphic;
class RectTransform;

enum class RenderMode { ScreenSpace, WorldSpace };

/// Names for content files.
template <>
struct EnumNames<RenderMode> {
  static std::vector<EnumName> Get() { return {{"ScreenSpace", 0}, {"WorldSpace", 1}}; }
};

class Canvas : public Component {
 public:
  RenderMode renderMode = RenderMode::ScreenSpace;
  glm::vec2 referenceResolution{1080.0f, 1920.0f};
  /// 0 scales by the width ratio, 1 by the height ratio, between them a geometric blend.
  float matchWidthOrHeight = 0.0f;
  /// Among screen-space canvases, higher numbers draw on top and get pointer events first.
  int sortingOrder = 0;

  /// Reference units to pixels for a screen of that size.
  static float ScaleFactorFor(glm::vec2 screen, glm::vec2 reference, float match);
  /// The current scale (1 for world-space canvases).
  float scaleFactor() const;
  /// True when no canvas sits above this one.
  bool isRootCanvas() const;
  RectTransform& rectTransform() const;

  /// Fits a screen-space root canvas to the current screen; cheap when nothing changed.
  void FitToScreen();
  /// The active, enabled graphics of this canvas in draw order (nested canvases included).
  void CollectGraphics(std::vector<Graphic*>& out) const;
  /// Active, enabled root canvases of the current world in draw order.
  static std::vector<Canvas*> RootCanvasesInDrawOrder();
  /// The same into out (cleared first), reusing its memory.
  static void RootCanvasesInDrawOrder(std::vector<Canvas*>& out);

  ~Canvas() override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;
  void Fields(FieldVisitor& f) override;
};

}  // namespace engine
