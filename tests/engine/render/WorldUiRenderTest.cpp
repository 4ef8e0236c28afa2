// World-space canvases drawn in the 3D scene: turned to face the camera, hidden behind nearer
// objects, and an input field's caret.

#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/input/InputService.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "tests/engine/render/GlUiFixture.h"

namespace render_test {
namespace {

using engine::Color;

constexpr Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};

class WorldUiRenderTest : public GlUiFixture {
 protected:
  /// A world-space canvas of 200 × 80 units at 1/100 scale (2 × 0.8 world units) with a red
  /// backing and a white label.
  engine::Canvas& WorldLabel(const glm::vec3& position) {
    engine::GameObject& go = engine::GameObject::Create("World label");
    auto& rt = go.AddComponent<engine::RectTransform>();
    auto& world = go.AddComponent<engine::Canvas>();
    world.renderMode = engine::RenderMode::WorldSpace;
    rt.SetSizeDelta({200, 80});
    rt.SetPosition(position);
    rt.SetLocalScale(glm::vec3(0.01f));
    engine::RectTransform& back = Element("back", {0, 0}, {0.5f, 0.5f}, {0, 0}, &rt);
    back.SetAnchors({0, 0}, {1, 1});
    back.gameObject().AddComponent<engine::Image>().SetColor(kRed);
    Label("7", 60, {200, 80}, {0.5f, 0.5f}, {0, 0}, &rt).SetColor(kWhite);
    return world;
  }
};

TEST_F(WorldUiRenderTest, ALabelAboveAnObjectFacesTheCameraAndHidesBehindNearerThings) {
  engine::Camera& camera = BlackCamera();
  camera.transform().SetPosition({0.0f, 1.0f, -5.0f});
  camera.transform().LookAt({0.0f, 1.0f, 5.0f});
  MakeShape(engine::PrimitiveType::Cube, {0, 0, 5}, glm::vec3(1.0f), Lit({0.1f, 0.9f, 0.1f, 1}));
  engine::Canvas& label = WorldLabel({0.0f, 1.2f, 5.0f});
  MakeSun({0.0f, -0.5f, 1.0f}, engine::LightShadows::None);

  const glm::ivec2 above = PixelOf(camera, {0.7f, 1.2f, 5.0f});  // beside the digit, on the backing
  const glm::ivec2 box = PixelOf(camera, {0.0f, 0.0f, 4.5f});
  engine::Bitmap image = Frame("front");
  EXPECT_GT(box.y + 10, 0);
  EXPECT_TRUE(Near(image.Pixel(above.x, above.y), kRed, 0.05f)) << "the backing above the box";
  EXPECT_GT(image.Pixel(box.x, box.y).g, 0.3f) << "the box below it";
  const glm::ivec2 centre = PixelOf(camera, {0.0f, 1.2f, 5.0f});
  EXPECT_GT(ShareNear(image, centre.x - 5, centre.y - 7, centre.x + 5, centre.y + 7, kWhite, 0.3f), 0.1f)
      << "the digit on it";

  // Turned edge-on to the camera it still faces it.
  label.transform().SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
  image = Frame("turned");
  EXPECT_TRUE(Near(image.Pixel(above.x, above.y), kRed, 0.05f));

  // A wall between the camera and the label hides it.
  MakeShape(engine::PrimitiveType::Cube, {0, 1.2f, 2.0f}, {3, 1, 0.2f}, Lit({0.1f, 0.1f, 0.9f, 1}));
  image = Frame("hidden");
  EXPECT_GT(image.Pixel(above.x, above.y).b, 0.3f);
  EXPECT_LT(image.Pixel(above.x, above.y).r, 0.3f) << "the blue wall, not the red label";
}

TEST_F(WorldUiRenderTest, AFocusedInputFieldShowsItsCaretAtTheCaretPosition) {
  BlackCamera();
  world.AddSystem<engine::InputService>();
  world.AddSystem<engine::EventSystem>(*world.GetSystem<engine::InputService>());
  engine::Image& box = ImageAt({900, 200}, {0.5f, 0.5f}, {0.2f, 0.2f, 0.2f, 1});
  auto& field = box.gameObject().AddComponent<engine::InputField>();
  engine::Text& text = Label("", 100, {860, 180}, {0.5f, 0.5f}, {0, 0}, &box.transform());
  text.alignment = engine::Alignment::Left;
  text.SetColor(kWhite);
  field.textComponent = &text;
  field.SetText("abc");
  const int cy = kHeight / 2;

  // Unfocused: no caret, only the letters.
  const float before = ShareNear(Frame("unfocused"), 0, cy - 15, kWidth, cy + 15, kWhite, 0.3f);
  field.ActivateInputField();
  field.SetCaretPosition(0);
  const engine::Bitmap atStart = Frame("caret at 0");
  // The caret is a thin white bar at the text's left edge (the label starts 20 units = 3 px in).
  const int left = kWidth / 2 - static_cast<int>(430 * scale());
  EXPECT_GT(ShareNear(atStart, left - 1, cy - 8, left + 2, cy + 8, kWhite, 0.3f), 0.3f);
  EXPECT_GT(ShareNear(atStart, 0, cy - 15, kWidth, cy + 15, kWhite, 0.3f), before);

  field.SetCaretPosition(3);
  const engine::Bitmap atEnd = Frame("caret at 3");
  EXPECT_LT(ShareNear(atEnd, left - 1, cy - 8, left + 1, cy + 8, kWhite, 0.3f), 0.3f) << "moved off the start";
}

}  // namespace
}  // namespace render_test
