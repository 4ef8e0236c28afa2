// The renderer's content: sprites from the manifest and their PNG files, fonts, particle effects
// and post-processing volumes written in scenes, and what broken content does.

#include <filesystem>

#include <gtest/gtest.h>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/registry/EngineComponents.h"
#include "engine/render/FontAsset.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/render/SpriteAsset.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/support/ContentFixture.h"

namespace render_test {
namespace {

// Content files are written or copied into a temporary content folder, loaded through the scene
// manager or Assets, and judged by the resulting components, assets and log entries. One test
// loads a whole scene and follows its names to sprites, fonts, effects and volumes; the others
// feed in broken files and check what is logged and what is used instead. Files must be in place
// before the load that needs them, and a LogCapture must exist before the messages it is to count.
const std::filesystem::path kGameContent = std::filesystem::path(__FILE__).parent_path() / "../../../content";

class SpriteFontContentTest : public testing_support::ContentFixture {
 protected:
  // Component types are registered before any test loads a scene, because scene files refer to
  // them by name, such as "Image" or "Canvas".
  SpriteFontContentTest() : manager(world.AddSystem<engine::SceneManager>()) { engine::RegisterEngineComponents(); }
  // Loaded assets outlive a single Load call, so they are dropped here; otherwise a later test
  // could get a sprite or font made from this test's files.
  ~SpriteFontContentTest() override { engine::Assets::Clear(); }

  // Keeps the relative path, so the copy is found under the same name as in the game. The source
  // folder is worked out from this source file's own path, three levels up, so the source tree
  // must be present when the test runs.
  void CopyGameFile(const std::string& relative) {
    std::filesystem::create_directories((dir() / relative).parent_path());
    std::filesystem::copy_file(kGameContent / relative, dir() / relative);
  }

  engine::SceneManager& manager;
};

TEST_F(SpriteFontContentTest, ScenesNameSpritesFontsEffectsAndVolumes) {
  CopyGameFile("sprites/button.png");
  CopyGameFile("fonts/DejaVuSans.ttf");
  // Scenes name only the regular face; this file is there to be picked up as its bold partner.
  CopyGameFile("fonts/DejaVuSans-Bold.ttf");
  // The four border values all differ, so a swapped side shows up. The manifest names the sides,
  // while the asset holds them as left, bottom, right, top: 64, 88, 62, 60.
  Write("sprites/sprites.json", R"({"sprites": {"button": {"file": "button.png", "size": [256, 256],
      "border": {"left": 64, "top": 60, "right": 62, "bottom": 88}, "pivot": [0.25, 0.75]}}})");
  Write("scenes/s.json", R"({"name": "s", "objects": [
    {"name": "Canvas", "transform": {"type": "RectTransform"}, "components": [{"type": "Canvas"}],
     "children": [
       {"name": "Button", "transform": {"type": "RectTransform"},
        "components": [{"type": "Image", "sprite": "button", "imageType": "Sliced"}]},
       {"name": "Label", "transform": {"type": "RectTransform"},
        "components": [{"type": "Text", "text": "Hi", "font": "DejaVuSans"}]}]},
    {"name": "Hit", "components": [{"type": "ParticleSystem", "playOnAwake": false, "stopAction": "Destroy",
      "bursts": [{"time": 0.1, "count": 12}], "spreadAngle": 40, "startColor": [1, 0.5, 0, 1]}]},
    {"name": "Volume", "components": [{"type": "PostProcessVolume",
      "bloom": {"active": false, "threshold": 0.8}, "vignette": {"intensity": 0.5}}]}
  ]})");
  manager.SetBuildList({"scenes/s.json"});
  engine::LogCapture log;
  ASSERT_NE(manager.LoadScene(0), nullptr);
  // Anything above Info fails, so a component or asset that loads with a mere warning is caught
  // too.
  for (const engine::LogEntry& e : log.entries()) EXPECT_EQ(e.level, engine::LogLevel::Info) << e.message;

  const auto images = engine::FindObjectsOfType<engine::Image>();
  ASSERT_EQ(images.size(), 1u);
  const engine::SpriteAsset* sprite = engine::SpriteAsset::Of(images[0]->sprite.get());
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->size, glm::vec2(256, 256));
  EXPECT_EQ(sprite->border, glm::vec4(64, 88, 62, 60)) << "left, bottom, right, top";
  EXPECT_EQ(sprite->pivot, glm::vec2(0.25f, 0.75f));
  ASSERT_NE(sprite->texture, nullptr);
  const glm::vec2 page(sprite->texture->width(), sprite->texture->height());
  // The sprite shares a page, so its uv span is turned back into pixels: on a page 512 wide, a
  // span of 0.5 would give 256.
  const glm::vec2 area = (sprite->uvMax - sprite->uvMin) * page;  // of the atlas page
  EXPECT_NEAR(area.x, 256.0f, 0.01f);
  EXPECT_NEAR(area.y, 256.0f, 0.01f);

  const auto texts = engine::FindObjectsOfType<engine::Text>();
  ASSERT_EQ(texts.size(), 1u);
  const engine::FontAsset* font = engine::FontAsset::Of(texts[0]->font.get());
  ASSERT_NE(font, nullptr);
  EXPECT_NE(&font->bold(), font) << "the bold face was found beside it";
  const engine::FontAtlas& atlas = font->Atlas(32);
  EXPECT_GT(atlas.Glyph('W').advance, atlas.Glyph('i').advance);
  // Addresses are compared, not values: Glyph returns a reference, and a character without an
  // entry gets the very entry of '?'.
  EXPECT_EQ(&atlas.Glyph(U'\u4E00'), &atlas.Glyph('?')) << "characters outside the atlas show as '?'";
  EXPECT_NE(&atlas.Glyph(U'\u2605'), &atlas.Glyph('?')) << "the star is in it";

  const auto effects = engine::FindObjectsOfType<engine::ParticleSystem>();
  ASSERT_EQ(effects.size(), 1u);
  EXPECT_EQ(effects[0]->stopAction, engine::ParticleStopAction::Destroy);
  ASSERT_EQ(effects[0]->bursts.size(), 1u);
  EXPECT_EQ(effects[0]->bursts[0].count, 12);
  EXPECT_FLOAT_EQ(effects[0]->spreadAngle, 40.0f);

  const auto volumes = engine::FindObjectsOfType<engine::PostProcessVolume>();
  ASSERT_EQ(volumes.size(), 1u);
  EXPECT_FALSE(volumes[0]->profile.bloom.active);
  EXPECT_FLOAT_EQ(volumes[0]->profile.bloom.threshold, 0.8f);
  // The scene gives the vignette an intensity but no "active" key, so naming an effect is enough
  // to turn it on. Bloom shows the opposite: its threshold is kept although it is switched off.
  EXPECT_TRUE(volumes[0]->profile.vignette.active);
  EXPECT_FLOAT_EQ(volumes[0]->profile.vignette.intensity, 0.5f);
  EXPECT_EQ(engine::PostProcessVolume::ActiveIn(world), volumes[0]);
}

TEST_F(SpriteFontContentTest, BrokenSpritesAndFontsAreLoggedAndLeftEmpty) {
  // All four bad entries share one manifest, so each must fail by itself without spoiling the
  // reading of the others.
  Write("sprites/sprites.json", R"({"sprites": {
      "missing file": {"file": "nowhere.png"},
      "broken": {"file": "broken.png"},
      "malformed": {"file": 7},
      "escape": {"file": "../../etc/passwd"}}})");
  Write("sprites/broken.png", "not a png");
  Write("fonts/Broken.ttf", "not a font");
  // The real font cut short: its table directory points past the end.
  std::filesystem::create_directories(dir() / "fonts");
  std::filesystem::copy_file(kGameContent / "fonts/DejaVuSans.ttf", dir() / "fonts/Cut.ttf");
  // The first 4096 bytes stay intact, so the file still begins like a real font and fails only
  // when its tables are looked up.
  std::filesystem::resize_file(dir() / "fonts/Cut.ttf", 4096);
  struct Case {
    const char* name;
    bool font;
    const char* logged;  ///< part of the error
  };
  // The last case leads to the same file as "Broken" yet expects "cannot be read" instead of "not
  // a TrueType font": a name containing a path is turned down before the file's content is
  // examined.
  const Case cases[] = {
      {"unlisted", false, "not listed"},           {"missing file", false, "cannot be read"},
      {"broken", false, "cannot be read"},         {"malformed", false, "malformed"},
      {"escape", false, "cannot be read"},         {"Absent", true, "cannot be read"},
      {"Broken", true, "not a TrueType font"},     {"Cut", true, "not a TrueType font"},
      {"../fonts/Broken", true, "cannot be read"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh capture per case keeps one case's error from satisfying the next.
    engine::LogCapture log;
    // Each branch is compared with nullptr on its own, because font and sprite pointers have no
    // common type for the conditional.
    const bool loaded = c.font ? engine::Assets::Load<const engine::Font>(c.name) != nullptr
                               : engine::Assets::Load<const engine::Sprite>(c.name) != nullptr;
    EXPECT_FALSE(loaded);
    // back() on an empty list is undefined, so this has to stop the test instead of merely
    // recording a failure.
    ASSERT_FALSE(log.entries().empty());
    EXPECT_EQ(log.entries().back().level, engine::LogLevel::Error);
    EXPECT_NE(log.entries().back().message.find(c.logged), std::string::npos) << log.entries().back().message;
  }
}

// Text asks for its font as it lays out, every frame: a broken file must be reported once, and a
// broken bold face must be reported, not dropped, while bold text falls back to the regular one.
TEST_F(SpriteFontContentTest, ABrokenFontIsReportedOnceAndABrokenBoldFaceFallsBackToTheRegular) {
  Write("fonts/Broken.ttf", "not a font");
  CopyGameFile("fonts/DejaVuSans.ttf");
  // The good font gets a second name, so that the unreadable bold file below belongs to it by the
  // "-Bold" ending.
  std::filesystem::copy_file(dir() / "fonts/DejaVuSans.ttf", dir() / "fonts/Face.ttf");
  Write("fonts/Face-Bold.ttf", "not a font either");
  engine::LogCapture log;
  // Three passes stand in for three frames of text layout. Both fonts are requested each time, yet
  // each message may appear only once.
  for (int frame = 0; frame < 3; ++frame) {
    EXPECT_EQ(engine::Assets::Load<const engine::Font>("Broken"), nullptr);
    EXPECT_NE(engine::Assets::Load<const engine::Font>("Face"), nullptr);
  }
  EXPECT_EQ(log.Count("Broken.ttf is not a TrueType font"), 1) << log.Text();
  EXPECT_EQ(log.Count("Face-Bold.ttf is not a readable TrueType font; bold text uses Face"), 1) << log.Text();
  const engine::FontAsset* face = engine::FontAsset::Of(engine::Assets::Load<const engine::Font>("Face").get());
  ASSERT_NE(face, nullptr);
  // bold() gives back the face itself when there is no usable bold one, so callers still get a
  // font to draw with.
  EXPECT_EQ(&face->bold(), face);
}

}  // namespace
}  // namespace render_test
