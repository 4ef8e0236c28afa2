#pragma once
// StarsUI: a row of star slots showing a rating: the first `count` filled, the rest empty.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

namespace Vellum::UI {

class StarsUI final : public engine::Component {
 public:
  std::vector<engine::Ref<engine::Image>> stars;
  engine::SpriteHandle starIcon;
  engine::SpriteHandle starBackgroundIcon;

  /// A count of zero or less shows only empty slots; one at or above the slots, only stars.
  void SetCount(int count);

  void Fields(engine::FieldVisitor& f) override {
    f("stars", stars);
    f("starIcon", starIcon);
    f("starBackgroundIcon", starBackgroundIcon);
  }
};

}  // namespace Vellum::UI
