#pragma once
// TutorialController: the gate between a loaded level and a running one. A hint plays while a
// level loads; the first press on the play area hides it and starts the level. Presses after that
// (during the run, on the end screens) start nothing: a second start would set units running
// that the run has stopped (at a drill wall, after death).

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/ui/tutorial/TutorialItem.h"

namespace Vellum::UI {

class TutorialController : public engine::Component {
 public:
  /// The hints; only the first one is shown, before every level.
  std::vector<engine::Ref<TutorialItem>> tutorialItems;
  int currentTutorialNumber = 0;

  /// Listens to the level loads and to the play area's touches, and stops every hint.
  void Start() override;
  /// Plays the first hint and opens the gate; the level number is not used.
  void ShowTutorial(int levelNumber);
  /// Stops the first hint; the first touch after a level load also starts the level.
  void HideTutorial();

  void Fields(engine::FieldVisitor& f) override;

 private:
  TutorialItem* FirstItem();

  /// A level has begun loading and no touch has started it yet.
  bool waitingForFirstTouch_ = false;
};

}  // namespace Vellum::UI
