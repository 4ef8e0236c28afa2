#pragma once
// UpperTrackPart: a raised track section that waits upOffset above its place, with the items it
// carries, until its button drops it into place (once).

#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/core/ImprovedBehaviour.h"

class UpperTrackPart final : public ImprovedBehaviour {
 public:
  float upOffset = 8.0f;
  float moveTime = 1.0f;  ///< seconds of the drop
  std::vector<engine::Ref<engine::Transform>> items;

  /// Takes the items along and lifts the section above its place.
  void Awake() override;
  /// Drops the section into place; later calls do nothing.
  void GoDown();

  bool moved() const { return moved_; }
  const glm::vec3& startPosition() const { return startPosition_; }

  void Fields(engine::FieldVisitor& f) override {
    f("upOffset", upOffset);
    f("moveTime", moveTime);
    f("items", items);
  }

 private:
  glm::vec3 startPosition_{0.0f};
  bool moved_ = false;
};
