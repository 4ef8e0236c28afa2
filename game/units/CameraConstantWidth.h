#pragma once
// CameraConstantWidth: keeps the horizontal extent of a camera's view what it was on the screen
// shape the scene was framed for, so a taller phone sees as much of the track's width.

#include <glm/vec2.hpp>

#include "engine/core/Ref.h"
#include "engine/render/Camera.h"

class CameraConstantWidth final : public engine::Component {
 public:
  /// The screen size the scene was framed for (width, height).
  glm::vec2 defaultResolution{1080.0f, 1920.0f};
  /// 0 keeps the width of the view, 1 the height; values between blend.
  float widthOrHeight = 0.0f;

  /// The vertical field of view, in degrees, that shows hFovInDeg horizontally at that aspect.
  static float CalcVerticalFov(float hFovInDeg, float aspectRatio);

  void Awake() override;
  void Start() override;
  void Update() override;
  void Fields(engine::FieldVisitor& f) override;

 private:
  engine::Ref<engine::Camera> cam;
  float initialSize = 0.0f;
  float initialFov = 0.0f;
  float targetAspect = 0.0f;
  float horizontalFov = 120.0f;
};
