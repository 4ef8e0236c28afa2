#pragma once
// HeadlessLoop: frames of a fixed 1/60 s with the null renderer; the screen has the size of the
// command line.

#include "app/FrameLoop.h"

namespace app {

class HeadlessLoop final : public FrameLoop {
 public:
  HeadlessLoop(engine::World& world, const Options& options);
  bool RunFrame(bool last) override;

 private:
  engine::World& world_;
};

}  // namespace app
