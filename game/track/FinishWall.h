#pragma once
// FinishWall: one of the walls behind the finish line. It takes `damage` ropes (shown on it) and
// speeds the unit up; the last wall takes whatever is left and stays standing.

#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/track/Obstacle.h"

class FinishWall final : public Obstacle {
 public:
  engine::Ref<engine::Text> damageText;  ///< may be empty
  bool lastWall = false;

  void Awake() override { SetText(); }
  void OnValidate() override { SetText(); }

  void Fields(engine::FieldVisitor& f) override {
    Obstacle::Fields(f);
    f("damageText", damageText);
    f("lastWall", lastWall);
  }

 protected:
  void Interact(Unit& unit, const glm::vec3& position) override;
  void Despawn() override;

 private:
  void SetText();
};
