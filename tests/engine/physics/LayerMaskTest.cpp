#include <gmock/gmock.h>

#include "engine/core/Log.h"
#include "engine/physics/LayerMask.h"

namespace {

using engine::LayerMask;

class LayerNames : public testing::Test {
 protected:
  LayerNames() {
    engine::Layers::SetName(8, "Track");
    engine::Layers::SetName(9, "Player");
    engine::Layers::SetName(31, "Enemy");
  }
  ~LayerNames() override { engine::Layers::Reset(); }
};

TEST_F(LayerNames, MapNamesToLayersAndMasks) {
  EXPECT_EQ(LayerMask::NameToLayer("Track"), 8);
  EXPECT_EQ(LayerMask::NameToLayer("Enemy"), 31);
  EXPECT_EQ(LayerMask::NameToLayer("Missing"), -1);
  EXPECT_EQ(LayerMask::NameToLayer(""), -1) << "unnamed layers are not found by an empty name";
  EXPECT_EQ(LayerMask::LayerToName(9), "Player");
  EXPECT_EQ(LayerMask::LayerToName(40), "");
  EXPECT_EQ(LayerMask::GetMask({"Track", "Enemy"}), static_cast<int>(1u << 8 | 1u << 31));

  const LayerMask mask = LayerMask::GetMask({"Player"});
  EXPECT_TRUE(mask.Contains(9));
  EXPECT_FALSE(mask.Contains(8));
  EXPECT_FALSE(mask.Contains(-1));
  EXPECT_FALSE(mask.Contains(32));
  EXPECT_TRUE(LayerMask(LayerMask::kEverything).Contains(31));
}

TEST_F(LayerNames, BadNamesAndLayersAreLogged) {
  engine::LogCapture log;
  EXPECT_EQ(LayerMask::GetMask({"Track", "Typo"}), 1 << 8);
  EXPECT_TRUE(log.Contains("'Typo'", engine::LogLevel::Warning));
  engine::Layers::SetName(32, "Nowhere");
  EXPECT_TRUE(log.Contains("outside 0", engine::LogLevel::Error));
  engine::Layers::SetName(10, "Obstacle");
  EXPECT_EQ(LayerMask::NameToLayer("Obstacle"), 10);
}

}  // namespace
