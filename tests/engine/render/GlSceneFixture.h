#pragma once
// A world that draws into an offscreen OpenGL window, for tests that check pixels. Tests skip
// (with the reason) when no OpenGL 3.3 context can be made; on CI and the dev machines Mesa's
// software renderer provides one with SDL_VIDEODRIVER=offscreen.
//
// Set STRAND_TEST_IMAGES=<folder> to keep every checked frame there as a PNG.

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/platform/Window.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/gl/GlRenderBackend.h"
#include "tests/support/WorldFixture.h"

namespace render_test {

class GlSceneFixture : public testing_support::WorldFixture {
 protected:
  static constexpr int kWidth = 180;
  static constexpr int kHeight = 320;

  void SetUp() override {
    engine::WindowDesc desc;
    desc.width = screenWidth;
    desc.height = screenHeight;
    window_ = engine::Window::Open(desc);
    if (!window_) GTEST_SKIP() << "no OpenGL 3.3 context here (try SDL_VIDEODRIVER=offscreen)";
    std::unique_ptr<engine::GlRenderBackend> backend = engine::GlRenderBackend::Create();
    ASSERT_NE(backend, nullptr) << "the renderer's shaders do not build";
    render = &world.AddSystem<engine::RenderSystem>(world, std::move(backend));
  }

  void TearDown() override {
    if (render) render->SetBackend(nullptr);
    window_.reset();
  }

  /// Runs a frame and reads the screen back.
  engine::Bitmap Frame(const std::string& label) {
    // As the window loop does: the frame is as big as the window's drawable area.
    render->SetOutputSize(window_->drawableWidth(), window_->drawableHeight());
    Step();
    std::optional<engine::Bitmap> image = render->backend().ReadScreen();
    EXPECT_TRUE(image.has_value());
    if (!image) return {};
    if (const char* folder = std::getenv("STRAND_TEST_IMAGES")) {
      const auto* info = testing::UnitTest::GetInstance()->current_test_info();
      std::string name = std::string(info->test_suite_name()) + "_" + info->name() + "_" + label;
      std::replace(name.begin(), name.end(), '/', '_');  // parameterised tests
      image->SavePng(std::string(folder) + "/" + name + ".png");
    }
    return *image;
  }

  engine::Camera& MakeCamera(const glm::vec3& position, const glm::vec3& target) {
    engine::GameObject& go = engine::GameObject::Create("Main Camera");
    go.SetTag("MainCamera");
    go.transform().SetPosition(position);
    go.transform().LookAt(target);
    return go.AddComponent<engine::Camera>();
  }

  static std::shared_ptr<engine::Material> Lit(const engine::Color& color) {
    auto m = std::make_shared<engine::Material>();
    m->color = color;
    return m;
  }

  engine::MeshRenderer& MakeShape(engine::PrimitiveType shape, const glm::vec3& position, const glm::vec3& scale,
                                  std::shared_ptr<engine::Material> material) {
    engine::GameObject& go = engine::GameObject::Create("shape");
    go.transform().SetPosition(position);
    go.transform().SetLocalScale(scale);
    auto& r = go.AddComponent<engine::MeshRenderer>();
    r.mesh = engine::PrimitiveMesh(shape);
    r.material = std::move(material);
    return r;
  }

  engine::Light& MakeSun(const glm::vec3& direction, engine::LightShadows shadows) {
    engine::GameObject& go = engine::GameObject::Create("Sun");
    go.transform().LookAt(direction);  // from the origin: forward = direction
    auto& light = go.AddComponent<engine::Light>();
    light.shadows = shadows;
    return light;
  }

  /// The screen pixel where the world point appears.
  glm::ivec2 PixelOf(const engine::Camera& camera, const glm::vec3& world) const {
    const glm::vec3 s = camera.WorldToScreenPoint(world);
    return {static_cast<int>(s.x), static_cast<int>(s.y)};
  }

  engine::RenderSystem* render = nullptr;
  /// The window's size; a fixture may change it before SetUp.
  int screenWidth = kWidth;
  int screenHeight = kHeight;

 private:
  std::unique_ptr<engine::Window> window_;
};

/// Colour channels within tolerance of each other.
inline testing::AssertionResult Near(const engine::Color& actual, const engine::Color& expected, float tolerance) {
  for (int i = 0; i < 3; ++i) {
    if (std::abs(actual[i] - expected[i]) > tolerance) {
      return testing::AssertionFailure() << "colour (" << actual.r << ", " << actual.g << ", " << actual.b
                                         << ") is not within " << tolerance << " of (" << expected.r << ", "
                                         << expected.g << ", " << expected.b << ")";
    }
  }
  return testing::AssertionSuccess();
}

}  // namespace render_test
