#pragma once
// StageProgress: a row of stage icons, each inactive, in progress or done.

#include <vector>

#include "engine/ui/Image.h"

namespace Vellum::UI {

struct Stage {
  engine::Ref<engine::Image> image;
  engine::SpriteHandle inactiveSprite;
  engine::SpriteHandle inProgressSprite;
  engine::SpriteHandle doneSprite;

  void Inactive() { Show(inactiveSprite); }
  void InProgress() { Show(inProgressSprite); }
  void Done() { Show(doneSprite); }

  void Fields(engine::FieldVisitor& f) {
    f("image", image);
    f("inactiveSprite", inactiveSprite);
    f("inProgressSprite", inProgressSprite);
    f("doneSprite", doneSprite);
  }

 private:
  void Show(const engine::SpriteHandle& sprite) {
    if (image) image->sprite = sprite;
  }
};

class StageProgress : public engine::Component {
 public:
  std::vector<Stage> stages;

  /// Every stage inactive, then the first in progress.
  void ResetStages();
  /// Stage `stage` (counted from 1) is done and the next one in progress.
  void EndStage(int stage);

  void Fields(engine::FieldVisitor& f) override { f("stages", stages); }
};

}  // namespace Vellum::UI
