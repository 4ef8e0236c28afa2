#pragma once
// A world with the tween service, one object to animate, and small stand-ins for the UI
// components whose colour, alpha, fill and anchored position tweens write.

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "tests/support/WorldFixture.h"

namespace tween_test {

/// Seconds of game time after n headless frames.
inline double Seconds(int frames) { return frames * static_cast<double>(static_cast<float>(1.0 / 60.0)); }

/// True when two rotations are the same orientation.
inline bool SameRotation(const glm::quat& a, const glm::quat& b) { return std::abs(glm::dot(a, b)) > 0.99999f; }

/// Something with a colour and a fill, as an image is.
class Swatch final : public engine::Component {
 public:
  glm::vec4 color() const { return color_; }
  void SetColor(const glm::vec4& c) { color_ = c; }
  float fillAmount() const { return fill_; }
  void SetFillAmount(float f) { fill_ = f; }
  glm::vec2 anchoredPosition() const { return anchored_; }
  void SetAnchoredPosition(const glm::vec2& p) { anchored_ = p; }

 private:
  glm::vec4 color_{1.0f};
  float fill_ = 0.0f;
  glm::vec2 anchored_{0.0f};
};

/// Something with a group alpha, as a canvas group is.
class Group final : public engine::Component {
 public:
  float alpha() const { return alpha_; }
  void SetAlpha(float a) { alpha_ = a; }

 private:
  float alpha_ = 1.0f;
};

class TweenFixture : public testing_support::WorldFixture {
 protected:
  engine::TweenSystem& tweens = world.AddSystem<engine::TweenSystem>();
  engine::GameObject& box = engine::GameObject::Create("box");
  engine::Transform& transform = box.transform();
};

}  // namespace tween_test
