#pragma once
// Extensions: one-line helpers on components, objects, colours, vectors and layer masks.

#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/GameObject.h"
#include "engine/tasks/Routine.h"
#include "engine/ui/RectTransform.h"

class Extensions {
 public:
  /// Activates (deactivates) the component's object.
  static void SetActive(engine::Component& component) { component.gameObject().SetActive(true); }
  static void SetInactive(engine::Component& component) { component.gameObject().SetActive(false); }
  static void SetActive(engine::GameObject& object) { object.SetActive(true); }
  static void SetInactive(engine::GameObject& object) { object.SetActive(false); }
  /// The rectangle transform of the component's object; null when the object lays out in 3D.
  static engine::RectTransform* GetRectTransform(engine::Component& component) {
    return component.GetComponent<engine::RectTransform>();
  }

  /// The colour (RGBA) with its alpha replaced.
  static glm::vec4 WithAlpha(glm::vec4 color, float alpha) { return {color.r, color.g, color.b, alpha}; }
  /// The vector with one component replaced.
  static glm::vec3 WithX(glm::vec3 v, float x) { return {x, v.y, v.z}; }
  static glm::vec3 WithY(glm::vec3 v, float y) { return {v.x, y, v.z}; }

  /// True when the layer's bit is not set in the mask; layers outside 0…31 are never in a mask.
  static bool Excludes(int layerMask, int layer);
  /// Uniform random float between range.x and range.y.
  static float GetRandom(glm::vec2 range);
  /// Starts every routine as its own task on host now; the returned routine ends when all have.
  static engine::Routine WaitAll(engine::Component& host, std::vector<engine::Routine> routines);
};
