/*
 * Switches the hint's game object; derived hints call Play before starting their tasks.
 */
#include "game/ui/tutorial/TutorialItem.h"

#include "engine/core/GameObject.h"

namespace Vellum::UI {

void TutorialItem::Play() { gameObject().SetActive(true); }

void TutorialItem::Stop() { gameObject().SetActive(false); }

}  // namespace Vellum::UI
