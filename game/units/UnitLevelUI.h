#pragma once
// UnitLevelUI: the label floating above a unit with its level. Each change rewrites the number,
// lifts the label with the ring of ropes and plays a short pulse (a swell with a colour flash,
// one colour for a rise, another for a fall). It shrinks away when the unit has no ropes left
// or, for an enemy, when it is overrun.

#include <glm/vec4.hpp>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Text.h"
#include "game/core/ImprovedBehaviour.h"

class Unit;

class UnitLevelUI final : public ImprovedBehaviour {
 public:
  engine::Ref<engine::Text> levelText;
  engine::Ref<engine::Text> levelLabelText;  ///< caption; always in the number's colour
  engine::Ref<engine::Transform> scaleTransform;
  float textScaleTime = 0.2f;
  float textUnscaleTime = 0.2f;
  float textScale = 1.2f;
  glm::vec4 increaseTextColor{0.0f};
  glm::vec4 decreaseTextColor{0.0f};
  float hideTime = 0.5f;
  engine::Ref<Unit> unit;

  int DisplayLevel() const { return displayLevel_; }
  glm::vec4 GetTextColor() const;
  void SetTextColor(const glm::vec4& color);
  void OnLevelChanged(int level);
  void Hide();

  void Start() override;
  void OnDestroy() override;
  void Fields(engine::FieldVisitor& f) override;

 private:
  void SetDisplayLevel(int value);

  int displayLevel_ = 0;
  float startLocalY_ = 0.0f;
  glm::vec4 startTextColor_{1.0f};
  engine::Sequence textSequence_;
  bool subscribed_ = false;
};
