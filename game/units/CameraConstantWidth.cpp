/*
 * Fits the camera's size or field of view to the current aspect. Awake finds the camera, Start
 * records its initial view and derives targetAspect and horizontalFov, and Update recomputes from
 * these stored values, so changes do not build up over frames.
 */
#include "game/units/CameraConstantWidth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

float CameraConstantWidth::CalcVerticalFov(float hFovInDeg, float aspectRatio) {
  // Dividing by 360 halves the angle and converts it to radians: 90 degrees at aspect 0.5 gives
  // tan(45°) = 1, then 2 * atan(2), about 126.9 degrees.
  const float halfWidth = std::tan(hFovInDeg * std::numbers::pi_v<float> / 360.0f);
  return 2.0f * std::atan(halfWidth / aspectRatio) * 180.0f / std::numbers::pi_v<float>;
}

void CameraConstantWidth::Awake() {
  cam = GetComponent<engine::Camera>();
  if (!cam) engine::Log::Error("CameraConstantWidth needs a Camera on the same object", this);
}

void CameraConstantWidth::Start() {
  engine::Camera* camera = cam.get();
  if (!camera) return;
  initialSize = camera->orthographicSize;
  initialFov = camera->fieldOfView;
  if (!(defaultResolution.x > 0.0f && defaultResolution.y > 0.0f)) {
    engine::Log::Warning("CameraConstantWidth's defaultResolution must be positive; using 1080 x 1920", this);
    defaultResolution = {1080.0f, 1920.0f};
  }
  targetAspect = defaultResolution.x / defaultResolution.y;
  // The inverted aspect makes the same formula turn a vertical angle into a horizontal one.
  horizontalFov = CalcVerticalFov(initialFov, 1.0f / targetAspect);
}

void CameraConstantWidth::Update() {
  engine::Camera* camera = cam.get();
  if (!camera) return;
  const float aspect = camera->aspect();
  if (!(aspect > 0.0f)) return;
  const float blend = std::clamp(widthOrHeight, 0.0f, 1.0f);
  if (camera->orthographic) {
    // A size of 5 framed at 0.5625 becomes 6.25 at aspect 0.45; a blend of 1 restores 5.
    const float size = initialSize * (targetAspect / aspect);
    camera->orthographicSize = size + (initialSize - size) * blend;
  } else {
    const float fov = CalcVerticalFov(horizontalFov, aspect);
    camera->fieldOfView = fov + (initialFov - fov) * blend;
  }
}

void CameraConstantWidth::Fields(engine::FieldVisitor& f) {
  f("defaultResolution", defaultResolution);
  f("widthOrHeight", widthOrHeight);
}
