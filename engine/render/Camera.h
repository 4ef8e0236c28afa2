#pragma once
// Camera: draws the world as seen from its object, looking along the object's forward (+z)
// axis with +y up. Perspective cameras take a vertical field of view; orthographic ones show
// orthographicSize world units above and below the centre. Cameras draw in order of depth,
// each onto the whole screen, clearing it as clearFlags says.
//
// Screen positions are pixels with the origin at the bottom left and y up. A screen point's z
// is a distance in world units along the camera's forward axis. Everything here works without
// a window: the screen size then comes from the command line (or the default).

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ray.h"
#include "engine/render/Color.h"

namespace engine {

enum class CameraClearFlags {
  Skybox,      ///< the render settings' sky (the background colour without one)
  SolidColor,  ///< the background colour
  Depth,       ///< keep the colour drawn by earlier cameras, clear depth only
  Nothing,     ///< keep both
};

/// Names for content files.
template <>
struct EnumNames<CameraClearFlags> {
  static std::vector<EnumName> Get() { return {{"Skybox", 0}, {"SolidColor", 1}, {"Depth", 2}, {"Nothing", 3}}; }
};

class Camera final : public Component {
 public:
  float fieldOfView = 60.0f;  ///< vertical, degrees
  bool orthographic = false;
  float orthographicSize = 5.0f;
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  CameraClearFlags clearFlags = CameraClearFlags::Skybox;
  Color backgroundColor{49.0f / 255.0f, 77.0f / 255.0f, 121.0f / 255.0f, 1.0f};
  float depth = 0.0f;    ///< cameras with a lower depth draw first
  int cullingMask = -1;  ///< bit n set: objects on layer n are drawn

  /// The first enabled camera, in the order they were enabled, whose object is tagged
  /// "MainCamera", in the current world; null when there is none.
  static Camera* main();

  int pixelWidth() const;
  int pixelHeight() const;
  /// Width over height of the screen.
  float aspect() const;

  /// World to view space in OpenGL's convention (looking along -z, right-handed): the world's
  /// z is mirrored here, so the left-handed world shows +x on the right.
  glm::mat4 worldToCameraMatrix() const;
  /// View space to clip space (OpenGL, depth -1…1).
  glm::mat4 projectionMatrix() const;

  /// Screen pixels (x, y) and the distance along the camera's forward axis (z).
  glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
  /// The world point at screen pixel (x, y), z world units in front of the camera.
  glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
  /// The ray from the near plane through the screen pixel.
  Ray ScreenPointToRay(const glm::vec2& screen) const;

  void Fields(FieldVisitor& f) override;
  void OnEnable() override;
  void OnDisable() override;
  ~Camera() override;

 private:
  /// Half the view's height and width at one unit of distance (perspective), or in world units
  /// (orthographic).
  glm::vec2 HalfExtent() const;
  float SafeNear() const;
  float SafeFar() const;
};

}  // namespace engine
