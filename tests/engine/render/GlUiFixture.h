#pragma once
// The offscreen GL world with a screen-space canvas (reference 1080 × 1920, so one reference
// unit is a sixth of a pixel at the default 180 × 320) and the game's sprites and fonts.

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Assets.h"
#include "engine/registry/EngineComponents.h"
#include "engine/scene/Content.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/engine/render/GlSceneFixture.h"

namespace render_test {

class GlUiFixture : public GlSceneFixture {
 protected:
  void SetUp() override {
    GlSceneFixture::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    engine::RegisterEngineComponents();
    canvas = &engine::GameObject::Create("Canvas").AddComponent<engine::Canvas>();
  }

  void TearDown() override {
    GlSceneFixture::TearDown();
    engine::Assets::Clear();  // atlases and sprites hold no GL objects, but tests start clean
    if (!spriteFolder_.empty()) {
      engine::Content::SetRoot(gameContent_);
      std::filesystem::remove_all(spriteFolder_);
    }
  }

  struct TestSprite {
    std::string name;
    engine::Bitmap image;
    glm::vec4 border{0.0f};  ///< left, bottom, right, top
  };

  /// Sprites load from a content folder of these (PNG files and their manifest) for the rest of
  /// the test; the game's fonts are not in it. Call before the first sprite is loaded.
  void UseSprites(const std::vector<TestSprite>& sprites) {
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    spriteFolder_ = std::filesystem::temp_directory_path() / "strandrush-tests" /
                    (std::string(info->test_suite_name()) + "." + info->name());
    std::filesystem::remove_all(spriteFolder_);
    std::filesystem::create_directories(spriteFolder_ / "sprites");
    nlohmann::json manifest;
    for (const TestSprite& sprite : sprites) {
      ASSERT_TRUE(sprite.image.SavePng((spriteFolder_ / "sprites" / (sprite.name + ".png")).string()));
      nlohmann::json& entry = manifest["sprites"][sprite.name];
      entry["file"] = sprite.name + ".png";
      if (sprite.border != glm::vec4(0.0f)) {
        entry["border"] = {{"left", sprite.border.x},
                           {"bottom", sprite.border.y},
                           {"right", sprite.border.z},
                           {"top", sprite.border.w}};
      }
    }
    std::ofstream(spriteFolder_ / "sprites" / "sprites.json") << manifest.dump();
    gameContent_ = engine::Content::root();
    engine::Content::SetRoot(spriteFolder_);
  }

  /// An image of that size whose pixel (x, y), from the lower left, has the colour paint gives.
  static engine::Bitmap Paint(int width, int height, const std::function<engine::Color(int, int)>& paint) {
    engine::Bitmap image;
    image.width = width;
    image.height = height;
    image.pixels.resize(static_cast<std::size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        const engine::Color c = paint(x, y);
        for (int k = 0; k < 4; ++k) {
          image.pixels[(static_cast<std::size_t>(y) * width + x) * 4 + k] =
              static_cast<std::uint8_t>(std::lround(std::clamp(c[k], 0.0f, 1.0f) * 255.0f));
        }
      }
    }
    return image;
  }

  /// Pixels per reference unit.
  float scale() const { return static_cast<float>(screenWidth) / 1080.0f; }

  /// An element anchored at `anchor` of its parent (the canvas by default), its pivot there too.
  engine::RectTransform& Element(const std::string& name, glm::vec2 size, glm::vec2 anchor,
                                 glm::vec2 position = glm::vec2(0.0f), engine::Transform* parent = nullptr) {
    engine::GameObject& go = engine::GameObject::Create(name, parent ? parent : &canvas->transform());
    auto& rt = go.AddComponent<engine::RectTransform>();
    rt.SetAnchors(anchor, anchor);
    rt.SetPivot(anchor);
    rt.SetSizeDelta(size);
    rt.SetAnchoredPosition(position);
    return rt;
  }

  engine::Image& ImageAt(glm::vec2 size, glm::vec2 anchor, const engine::Color& color, const std::string& sprite = "",
                         glm::vec2 position = glm::vec2(0.0f), engine::Transform* parent = nullptr) {
    auto& image = Element("image " + sprite, size, anchor, position, parent).gameObject().AddComponent<engine::Image>();
    image.SetColor(color);
    if (!sprite.empty()) {
      image.sprite = engine::Assets::Load<const engine::Sprite>(sprite);
      EXPECT_NE(image.sprite, nullptr) << sprite;
    }
    return image;
  }

  engine::Text& Label(const std::string& text, float fontSize, glm::vec2 size, glm::vec2 anchor,
                      glm::vec2 position = glm::vec2(0.0f), engine::Transform* parent = nullptr) {
    auto& label = Element("label", size, anchor, position, parent).gameObject().AddComponent<engine::Text>();
    label.font = engine::Assets::Load<const engine::Font>("DejaVuSans");
    EXPECT_NE(label.font, nullptr);
    label.SetText(text);
    label.SetFontSize(fontSize);
    label.alignment = engine::Alignment::Center;
    return label;
  }

  /// A black camera background, so anything drawn shows.
  engine::Camera& BlackCamera() {
    engine::Camera& camera = MakeCamera({0.0f, 0.0f, -10.0f}, {0.0f, 0.0f, 0.0f});
    camera.clearFlags = engine::CameraClearFlags::SolidColor;
    camera.backgroundColor = {0.0f, 0.0f, 0.0f, 1.0f};
    return camera;
  }

  engine::Canvas* canvas = nullptr;

 private:
  std::filesystem::path spriteFolder_;
  std::filesystem::path gameContent_;
};

/// The share of pixels in [x0, x1) × [y0, y1) whose colour is near the given one.
inline float ShareNear(const engine::Bitmap& image, int x0, int y0, int x1, int y1, const engine::Color& color,
                       float tolerance) {
  int hits = 0, total = 0;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      const engine::Color c = image.Pixel(x, y);
      ++total;
      if (std::abs(c.r - color.r) <= tolerance && std::abs(c.g - color.g) <= tolerance &&
          std::abs(c.b - color.b) <= tolerance) {
        ++hits;
      }
    }
  }
  return total ? static_cast<float>(hits) / static_cast<float>(total) : 0.0f;
}

}  // namespace render_test
