#pragma once
// A fresh world per test, with helpers to step frames headless (1/60 s each).

#include <gtest/gtest.h>

#include "engine/core/World.h"

namespace testing_support {

class WorldFixture : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60.0;

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) world.Step(kFrame);
  }

  engine::World world;
};

}  // namespace testing_support
