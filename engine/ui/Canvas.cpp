/*
 * Keeps screen-space root canvases matched to the screen and lists canvases and graphics in draw
 * order. Enabled canvases register in one static list, which RootCanvasesInDrawOrder filters by
 * world and sorts; CollectGraphics then walks one canvas's subtree. Fitting runs on awake, on
 * enable and in every late update, so a changed screen size is picked up without an event.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/StableSortInPlace.h"
#include "engine/core/World.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

glm::vec2 ScreenSize() { return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())}; }

/// Enabled canvases of every world, in the order they were enabled: a walk over all objects per
/// pointer event would cost as much as the level is big.
std::vector<Canvas*>& EnabledCanvases() {
  static std::vector<Canvas*> canvases;
  return canvases;
}

void Collect(const GameObject& object, std::vector<Graphic*>& out) {
  if (!object.activeInHierarchy()) return;
  const auto& components = object.components();
  // Marks where this object's own graphics begin, so they can be taken back if a disabled canvas
  // follows them in the component list.
  const std::size_t first = out.size();
  // Index 0 is the transform, never a graphic or a canvas.
  for (std::size_t i = 1; i < components.size(); ++i) {
    Component* c = components[i].get();
    if (auto* g = dynamic_cast<Graphic*>(c)) {
      if (g->enabled()) out.push_back(g);
    } else if (auto* canvas = dynamic_cast<Canvas*>(c); canvas && !canvas->enabled()) {
      out.resize(first);
      return;
    }
  }
  // Children come after the object's own graphics, which puts parents behind their children in
  // draw order.
  for (const Transform* child : object.transform().children()) Collect(child->gameObject(), out);
}

}  // namespace

// With reference 1080x1920, screen 1080x2400 and match 0.5, the logs are 0 and about 0.322;
// halfway is 0.161, so the scale is about 1.118.
float Canvas::ScaleFactorFor(glm::vec2 screen, glm::vec2 reference, float match) {
  // A zero screen or reference size yields 1, which keeps the logarithms finite and lets
  // FitToScreen divide by the result.
  if (reference.x <= 0.0f || reference.y <= 0.0f || screen.x <= 0.0f || screen.y <= 0.0f) return 1.0f;
  // Blending in log space makes a half match scale the same for 2x wider as for 2x taller.
  const float logWidth = std::log2(screen.x / reference.x);
  const float logHeight = std::log2(screen.y / reference.y);
  const float t = std::clamp(match, 0.0f, 1.0f);
  return std::exp2(logWidth + (logHeight - logWidth) * t);
}

float Canvas::scaleFactor() const {
  if (renderMode != RenderMode::ScreenSpace || !isRootCanvas()) return 1.0f;
  return ScaleFactorFor(ScreenSize(), referenceResolution, matchWidthOrHeight);
}

bool Canvas::isRootCanvas() const {
  // Starts at the parent so the canvas does not find itself. Canvases above count without a check
  // of whether they are enabled.
  for (const Transform* t = transform().parent(); t; t = t->parent()) {
    if (t->gameObject().GetComponent<Canvas>()) return false;
  }
  return true;
}

RectTransform& Canvas::rectTransform() const { return RequireRectTransform(gameObject()); }

void Canvas::FitToScreen() {
  if (renderMode != RenderMode::ScreenSpace || !isRootCanvas()) return;
  RectTransform& rt = rectTransform();
  const glm::vec2 screen = ScreenSize();
  const float scale = scaleFactor();
  rt.SetPivot(glm::vec2(0.5f));
  // A 540x960 screen at scale 0.5 gives a 1080x1920 rectangle, centred at pixel (270, 480).
  rt.SetSizeDelta(screen / scale);
  rt.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  if (rt.localScale() != glm::vec3(scale)) rt.SetLocalScale(glm::vec3(scale));
  const glm::vec3 centre(screen * 0.5f, 0.0f);
  if (rt.position() != centre) rt.SetPosition(centre);
}

void Canvas::CollectGraphics(std::vector<Graphic*>& out) const {
  if (!enabled()) return;
  Collect(gameObject(), out);
}

std::vector<Canvas*> Canvas::RootCanvasesInDrawOrder() {
  std::vector<Canvas*> canvases;
  RootCanvasesInDrawOrder(canvases);
  return canvases;
}

void Canvas::RootCanvasesInDrawOrder(std::vector<Canvas*>& canvases) {
  canvases.clear();
  const World* world = World::hasCurrent() ? &World::current() : nullptr;
  for (Canvas* c : EnabledCanvases()) {
    // The list spans worlds, hence the world test. Without a current world the pointer is null and
    // nothing matches.
    if (&c->gameObject().world() == world && c->isActiveAndEnabled() && c->isRootCanvas()) canvases.push_back(c);
  }
  StableSortInPlace(canvases, [](const Canvas* a, const Canvas* b) {
    const bool aScreen = a->renderMode == RenderMode::ScreenSpace;
    const bool bScreen = b->renderMode == RenderMode::ScreenSpace;
    if (aScreen != bScreen) return !aScreen;
    // World-space canvases compare equal, so the stable sort leaves them in the order they were
    // enabled.
    return aScreen && a->sortingOrder < b->sortingOrder;
  });
}

// Erasing again after OnDisable does nothing; without it, a canvas destroyed while still listed
// would leave a dangling pointer.
Canvas::~Canvas() { std::erase(EnabledCanvases(), this); }

void Canvas::Awake() {
  RequireRectTransform(gameObject());
  FitToScreen();
}

void Canvas::OnEnable() {
  EnabledCanvases().push_back(this);
  FitToScreen();
}

void Canvas::OnDisable() { std::erase(EnabledCanvases(), this); }
void Canvas::LateUpdate() { FitToScreen(); }

void Canvas::Fields(FieldVisitor& f) {
  f("renderMode", renderMode);
  f("referenceResolution", referenceResolution);
  f("matchWidthOrHeight", matchWidthOrHeight);
  f("sortingOrder", sortingOrder);
}

}  // namespace engine
