#pragma once
// ScriptedDrag: a finger that steers the player's unit along a triangle wave across the track. It
// goes through the same pointer input a person's finger does (press on the play area, which also
// starts the level, then a drag), so a scripted frame costs what a played one does.

#include <glm/vec2.hpp>

#include "game/core/ImprovedBehaviour.h"

namespace engine {
class ScriptedInput;
}

class ScriptedDrag final : public ImprovedBehaviour {
 public:
  float amplitude = 1.0f;            ///< world units either side of where the unit started
  float period = 2.0f;               ///< seconds of one whole weave
  glm::vec2 pressPoint{0.5f, 0.3f};  ///< where the finger goes down, as shares of the screen

  /// The weave's offset at a time: 0 at the start, rising to +amplitude a quarter period later.
  static float WaveAt(float seconds, float amplitude, float period);

  void Awake() override;
  void OnDestroy() override;
  void Update() override;
  void Fields(engine::FieldVisitor& f) override;

 private:
  engine::ScriptedInput* finger_ = nullptr;  ///< owned by the input service
  bool down_ = false;
  float elapsed_ = 0.0f;  ///< seconds the unit has been running
  glm::vec2 fingerAt_{0.0f};
};
