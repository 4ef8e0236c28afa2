#pragma once
// RotatingTrack: a spinning track section that carries interactables along while they keep
// their own orientation.

#include <vector>

#include "engine/core/Ref.h"
#include "game/core/ImprovedBehaviour.h"
#include "game/track/Interactable.h"

class RotatingTrack final : public ImprovedBehaviour {
 public:
  std::vector<engine::Ref<Interactable>> rotatingObjects;

  void Awake() override;

  void Fields(engine::FieldVisitor& f) override { f("rotatingObjects", rotatingObjects); }
};
