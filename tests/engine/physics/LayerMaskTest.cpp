/*
 * Checks the table of layer names and the masks built from it, then how a mask is read from JSON
 * content. The names live in shared static state, so the fixture registers a few before each test
 * and resets the table afterwards. Reading goes through the general field reader, and a failed
 * read must both explain itself and leave the target untouched.
 */
#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/physics/LayerMask.h"
#include "engine/scene/FieldReader.h"

namespace {

using engine::LayerMask;

class LayerNames : public testing::Test {
 protected:
  LayerNames() {
    engine::Layers::SetName(8, "Track");
    engine::Layers::SetName(9, "Player");
    engine::Layers::SetName(31, "Enemy");
  }
  // Without the reset, names set here or inside a test would carry over into later tests in the
  // same process.
  ~LayerNames() override { engine::Layers::Reset(); }
};

TEST_F(LayerNames, MapNamesToLayersAndMasks) {
  EXPECT_EQ(LayerMask::NameToLayer("Track"), 8);
  EXPECT_EQ(LayerMask::NameToLayer("Enemy"), 31);
  EXPECT_EQ(LayerMask::NameToLayer("Missing"), -1);
  EXPECT_EQ(LayerMask::NameToLayer(""), -1) << "unnamed layers are not found by an empty name";
  EXPECT_EQ(LayerMask::LayerToName(9), "Player");
  EXPECT_EQ(LayerMask::LayerToName(40), "");
  // Layer 31 occupies the sign bit, so the shift is done unsigned and converted afterwards; the
  // resulting int is negative.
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
  // An unknown name adds no bit and does not spoil the others: Track still yields 256.
  EXPECT_EQ(LayerMask::GetMask({"Track", "Typo"}), 1 << 8);
  EXPECT_TRUE(log.Contains("'Typo'", engine::LogLevel::Warning));
  engine::Layers::SetName(32, "Nowhere");
  EXPECT_TRUE(log.Contains("outside 0", engine::LogLevel::Error));
  engine::Layers::SetName(10, "Obstacle");
  EXPECT_EQ(LayerMask::NameToLayer("Obstacle"), 10);
}

// ReadField needs a resolver for object references. Masks contain none, so this one refuses
// whatever it is asked.
class NoReferences final : public engine::ReferenceResolver {
 public:
  engine::Object* Resolve(const nlohmann::ordered_json&, const std::type_info&, std::string& error) override {
    error = "no references here";
    return nullptr;
  }
};

TEST_F(LayerNames, ContentWritesAMaskAsLayerNames) {
  struct Case {
    const char* content;
    // Applies only when expected is null; a row with an error text ignores it.
    int bits;              // when it reads
    const char* expected;  // else the error
  };
  // Numbers are accepted as signed or unsigned 32-bit patterns: -1 and 4294967295 both set every
  // bit, while 4294967296 needs a 33rd bit and is refused.
  const Case cases[] = {
      {R"(["Track", "Enemy"])", static_cast<int>(1u << 8 | 1u << 31), nullptr},
      {R"([9, "Track"])", 1 << 9 | 1 << 8, nullptr},
      {R"([])", 0, nullptr},
      {R"(1024)", 1024, nullptr},
      {R"(-1)", LayerMask::kEverything, nullptr},
      {R"(4294967295)", LayerMask::kEverything, nullptr},
      {R"({"value": 256})", 256, nullptr},
      {R"(["Track", "Typo"])", 0, "no layer is named 'Typo'"},
      {R"([40])", 0, "a layer name or a number 0…31; got 40"},
      {R"("Track")", 0, "a list of layer names"},
      {R"(4294967296)", 0, "its 32 bits as a whole number; got 4294967296"},
      {R"(1.5)", 0, "its 32 bits as a whole number"},
  };
  NoReferences refs;
  for (const Case& c : cases) {
    // 77 differs from every expected result, so a read that wrote nothing cannot pass as a
    // success, and a partial write before an error shows up.
    LayerMask mask(77);
    std::string error;
    const bool read = engine::ReadField(engine::FieldTypeOf<LayerMask>(), &mask,
                                        nlohmann::ordered_json::parse(c.content), refs, error);
    if (c.expected) {
      EXPECT_FALSE(read) << c.content;
      EXPECT_THAT(error, testing::HasSubstr(c.expected)) << c.content;
      EXPECT_EQ(mask.value, 77) << c.content << ": a mask that cannot be read is left as it was";
    } else {
      EXPECT_TRUE(read) << c.content << ": " << error;
      EXPECT_EQ(mask.value, c.bits) << c.content;
    }
  }
}

}  // namespace
