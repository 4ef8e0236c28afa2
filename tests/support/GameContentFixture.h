#pragma once
// GameContentFixture: a ContentFixture in which content may also name the game's component types,
// registered as the app registers them. For game tests only (they link the game).

#include "game/registry/GameComponents.h"
#include "tests/support/ContentFixture.h"

namespace testing_support {

class GameContentFixture : public ContentFixture {
 protected:
  GameContentFixture() { RegisterGameComponents(); }
};

}  // namespace testing_support
