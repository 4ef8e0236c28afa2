/*
 * Computes the view and projection matrices for drawing and converts between world points and
 * screen pixels. Both sides take the view's shape from HalfExtent and the screen's size from
 * Screen, so they must change together or picking will drift from the picture. Results are worked
 * out afresh on each call, so changes to fields, transform or screen size apply at once. Cameras
 * enter a shared registry when enabled, and main searches it.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Screen.h"
#include "engine/render/RenderRegistry.h"

namespace engine {

Camera* Camera::main() {
  if (!World::hasCurrent()) return nullptr;
  const World* world = &World::current();
  for (Camera* camera : render_registry::Cameras()) {
    // The registry is not divided by world, so a camera of another world has to be filtered out
    // here.
    if (&camera->gameObject().world() == world && camera->CompareTag("MainCamera") && camera->isActiveAndEnabled()) {
      return camera;
    }
  }
  return nullptr;
}

int Camera::pixelWidth() const { return Screen::width(); }
int Camera::pixelHeight() const { return Screen::height(); }
float Camera::aspect() const {
  return static_cast<float>(pixelWidth()) / static_cast<float>(std::max(pixelHeight(), 1));
}

float Camera::SafeNear() const { return std::max(nearClipPlane, 1e-4f); }
// Keeps far beyond near, since the projection divides by their difference. With near 0.3 and far 0
// the result is about 0.3004; the factor keeps the gap from vanishing in float rounding when near
// is large.
float Camera::SafeFar() const { return std::max(farClipPlane, SafeNear() * 1.001f + 1e-4f); }

// On a 540 x 960 screen the aspect is 0.5625, so a 60 degree field of view gives a half height of
// tan 30° = 0.577 and a half width of 0.325.
glm::vec2 Camera::HalfExtent() const {
  if (orthographic) {
    const float size = std::max(orthographicSize, 1e-5f);
    return {size * aspect(), size};
  }
  // The tangent of half the angle grows without bound towards 180 degrees, and at 0 the view would
  // have no extent to divide by.
  const float fov = std::clamp(fieldOfView, 1e-3f, 179.0f);
  const float halfHeight = std::tan(glm::radians(fov) * 0.5f);
  return {halfHeight * aspect(), halfHeight};
}

glm::mat4 Camera::worldToCameraMatrix() const {
  const Transform& t = transform();
  const glm::mat4 inverseRotation = glm::mat4_cast(glm::conjugate(t.rotation()));
  const glm::mat4 mirrorZ = glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f));
  // Read from right to left: move the camera to the origin, undo its rotation, then mirror z. The
  // conjugate is the inverse only because a rotation is a unit quaternion.
  return mirrorZ * inverseRotation * glm::translate(glm::mat4(1.0f), -t.position());
}

glm::mat4 Camera::projectionMatrix() const {
  const glm::vec2 half = HalfExtent();
  if (orthographic) return glm::ortho(-half.x, half.x, -half.y, half.y, SafeNear(), SafeFar());
  // HalfExtent is measured at distance 1, while frustum wants the extents on the near plane, hence
  // the scaling by SafeNear.
  return glm::frustum(-half.x * SafeNear(), half.x * SafeNear(), -half.y * SafeNear(), half.y * SafeNear(), SafeNear(),
                      SafeFar());
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
  const Transform& t = transform();
  const glm::vec3 local = glm::conjugate(t.rotation()) * (world - t.position());
  const glm::vec2 half = HalfExtent();
  // Perspective divides by the distance along the view axis; a point behind the camera comes
  // out mirrored, with a negative z that says so.
  const float divide = orthographic ? 1.0f : (std::abs(local.z) > 1e-12f ? local.z : 1e-12f);
  // For an orthographic size of 5, a point 2.5 units above the centre gets 2.5 / 5 = 0.5 here, and
  // on a 960 pixel high screen (0.25 + 0.5) * 960 = 720.
  const glm::vec2 ndc = glm::vec2(local.x, local.y) / (half * divide);
  return {(ndc.x * 0.5f + 0.5f) * pixelWidth(), (ndc.y * 0.5f + 0.5f) * pixelHeight(), local.z};
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
  const Transform& t = transform();
  // Undoes the last step of WorldToScreenPoint: pixel 720 of 960 becomes 0.5 again.
  const glm::vec2 ndc(screen.x / pixelWidth() * 2.0f - 1.0f, screen.y / pixelHeight() * 2.0f - 1.0f);
  const glm::vec2 half = HalfExtent();
  // In perspective the view widens with distance, so at z = 0 every pixel maps to the camera's own
  // position.
  const float scale = orthographic ? 1.0f : screen.z;
  const glm::vec3 local(ndc.x * half.x * scale, ndc.y * half.y * scale, screen.z);
  return t.position() + t.rotation() * local;
}

Ray Camera::ScreenPointToRay(const glm::vec2& screen) const {
  // Starting at SafeNear, which is above 0, keeps the perspective origin apart from the camera, so
  // the direction below is not zero.
  const glm::vec3 origin = ScreenToWorldPoint({screen, SafeNear()});
  if (orthographic) return Ray(origin, transform().forward());
  return Ray(origin, origin - transform().position());
}

void Camera::Fields(FieldVisitor& f) {
  f("fieldOfView", fieldOfView);
  f("orthographic", orthographic);
  f("orthographicSize", orthographicSize);
  f("nearClipPlane", nearClipPlane);
  f("farClipPlane", farClipPlane);
  f("clearFlags", clearFlags);
  f("backgroundColor", backgroundColor);
  f("depth", depth);
  f("cullingMask", cullingMask);
}

void Camera::OnEnable() { render_registry::Add(render_registry::Cameras(), this); }
void Camera::OnDisable() { render_registry::Remove(render_registry::Cameras(), this); }
// Covers a camera destroyed while still registered, whose pointer would otherwise dangle in the
// registry.
Camera::~Camera() { render_registry::Remove(render_registry::Cameras(), this); }

}  // namespace engine
