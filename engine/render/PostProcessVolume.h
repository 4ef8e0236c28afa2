#pragma once
// PostProcessVolume: the scene's global image effects, applied to the 3D image before the
// screen-space UI. The volume works while it is enabled (and post-processing is on in the
// pipeline asset); each effect of its profile has its own active switch. The last volume
// enabled in a world is the one used.
//
//   Bloom             bright parts (above threshold) glow into their surroundings.
//   Vignette          darkens (tints) the edges of the screen.
//   ColorAdjustments  exposure in stops, contrast and saturation (-100…100), a colour filter.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Color.h"

namespace engine {

class World;

class PostProcessEffect {
 public:
  virtual ~PostProcessEffect() = default;
  bool active = true;
  /// The effect's name as lists and switches show it.
  virtual std::string_view name() const = 0;
  virtual void Fields(FieldVisitor& f) = 0;
  /// Whether the effect is on and its settings change the picture (an effect at its neutral
  /// settings costs nothing to leave out).
  bool ChangesImage() const { return active && !Neutral(); }

 protected:
  /// Whether the settings leave every pixel as it is.
  virtual bool Neutral() const = 0;
};

class Bloom final : public PostProcessEffect {
 public:
  float threshold = 0.9f;  ///< brightness where glow begins, 0…1
  float intensity = 1.0f;
  Color tint{1.0f};
  std::string_view name() const override { return "Bloom"; }
  void Fields(FieldVisitor& f) override;

 protected:
  bool Neutral() const override;
};

class Vignette final : public PostProcessEffect {
 public:
  float intensity = 0.35f;  ///< 0…1: darkening at the corners
  float smoothness = 0.4f;  ///< 0…1: how gradually it sets in
  Color color{0.0f, 0.0f, 0.0f, 1.0f};
  std::string_view name() const override { return "Vignette"; }
  void Fields(FieldVisitor& f) override;

 protected:
  bool Neutral() const override;
};

class ColorAdjustments final : public PostProcessEffect {
 public:
  float postExposure = 0.0f;  ///< stops
  float contrast = 0.0f;      ///< -100…100
  float saturation = 0.0f;    ///< -100…100; -100 is grey
  Color colorFilter{1.0f};
  std::string_view name() const override { return "ColorAdjustments"; }
  void Fields(FieldVisitor& f) override;

 protected:
  bool Neutral() const override;
};

struct PostProcessProfile {
  Bloom bloom;
  Vignette vignette;
  ColorAdjustments colorAdjustments;

  /// Every effect, in a fixed order, for listing and switching.
  std::vector<PostProcessEffect*> components();
  std::vector<const PostProcessEffect*> components() const;
  /// The effect of that name, or null.
  PostProcessEffect* Find(std::string_view name);
};

class PostProcessVolume final : public Component {
 public:
  PostProcessProfile profile;

  /// The volume a world draws with: the last one enabled there, or null.
  static PostProcessVolume* ActiveIn(const World& world);

  void Fields(FieldVisitor& f) override;
  void OnEnable() override;
  void OnDisable() override;
  ~PostProcessVolume() override;
};

}  // namespace engine
