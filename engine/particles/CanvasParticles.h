#pragma once
// CanvasParticles: draws the particle effect on its object as part of a UI canvas, in the
// canvas's draw order, so an effect can show over the UI (the 3D pass draws effects below every
// screen-space canvas). The effect itself is the ParticleSystem on the same object; in local
// simulation space its speeds and sizes are the canvas's reference units, so it looks the same at
// every screen size. An effect drawn here is left out of the 3D pass.
//
// Each particle is a rectangle of its size (its height; the width is aspect times that), turned by
// its rotation, showing the sprite (or a soft dot when there is none) in the particle's colour
// times this graphic's colour; canvas groups above fade it with the rest of the UI. It takes no
// pointer events unless asked to.

#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace engine {

class ParticleSystem;

class CanvasParticles final : public Graphic {
 public:
  CanvasParticles() { raycastTarget = false; }

  /// What each particle shows; none for a soft round dot.
  SpriteHandle sprite;
  /// Width over height of each particle (paper strips are narrow).
  float aspect = 1.0f;

  /// The effect drawn: the ParticleSystem on the same object, or null.
  ParticleSystem* particles() const;

  void Fields(FieldVisitor& f) override;
};

}  // namespace engine
