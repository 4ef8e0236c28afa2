/*
 * Gives each star slot the filled or the empty sprite by its index.
 */
#include "game/ui/StarsUI.h"

namespace Vellum::UI {

void StarsUI::SetCount(int count) {
  for (std::size_t i = 0; i < stars.size(); ++i) {
    if (engine::Image* star = stars[i].get()) {
      // With a count of 2, slots 0 and 1 are filled. The cast keeps the comparison signed, so a
      // negative count fills none.
      star->sprite = static_cast<int>(i) < count ? starIcon : starBackgroundIcon;
    }
  }
}

}  // namespace Vellum::UI
