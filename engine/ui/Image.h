#pragma once
// Image: a sprite (or a plain rectangle when there is none) tinted by its colour. A filled image
// shows only part of itself: a bar from one edge, or a pie around its centre.
//
// Fill origins, by method: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top; Radial90 the
// corner 0 lower left, 1 upper left, 2 upper right, 3 lower right; Radial180 and Radial360 the
// edge 0 bottom, 1 left, 2 top, 3 right.

#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace engine {

enum class ImageType { Simple, Sliced, Tiled, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

/// Names for content files.
template <>
struct EnumNames<ImageType> {
  static std::vector<EnumName> Get() { return {{"Simple", 0}, {"Sliced", 1}, {"Tiled", 2}, {"Filled", 3}}; }
};

/// Names for content files.
template <>
struct EnumNames<FillMethod> {
  static std::vector<EnumName> Get() {
    return {{"Horizontal", 0}, {"Vertical", 1}, {"Radial90", 2}, {"Radial180", 3}, {"Radial360", 4}};
  }
};

class Image : public Graphic {
 public:
  SpriteHandle sprite;
  ImageType imageType = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  int fillOrigin = 0;
  bool fillClockwise = true;
  bool preserveAspect = false;

  /// 0…1; only a filled image uses it.
  float fillAmount() const;
  /// Clamped to 0…1.
  void SetFillAmount(float amount);

  void Fields(FieldVisitor& f) override;

 private:
  float fillAmount_ = 1.0f;
};

}  // namespace engine
