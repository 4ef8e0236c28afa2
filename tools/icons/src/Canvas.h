#pragma once
// Canvas: where an icon is painted. Shapes are filled back to front with "over" compositing in
// premultiplied floating point; edges are anti-aliased by supersampling the pixels that a shape's
// edge passes through, so every edge gets the same soft one-pixel transition.

#include <functional>
#include <vector>

#include "tools/icons/src/Colour.h"
#include "tools/icons/src/Image.h"
#include "tools/icons/src/Shape.h"

namespace icons {

/// A colour that varies over the sprite (gradients, shading); evaluated at pixel centres.
using Paint = std::function<Colour(Vec2)>;

class Canvas {
 public:
  /// A transparent canvas of that size in pixels.
  Canvas(int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }

  /// Paints the inside of shape with a solid colour.
  void Fill(const Shape& shape, Colour colour);
  /// Paints the inside of shape with a varying colour.
  void Fill(const Shape& shape, const Paint& paint);
  /// Paints the colour field over the whole canvas: for soft shapes whose alpha is the picture.
  void Wash(const Paint& paint);
  /// Clears what lies inside shape back to transparent (gaps that must show the background).
  void Erase(const Shape& shape);

  /// The picture as straight 8-bit RGBA. Fully transparent pixels take the colour of the nearest
  /// visible ones, so that bilinear filtering of the sprite does not pull dark fringes into edges.
  Image ToImage() const;

 private:
  float Coverage(const Shape& shape, Vec2 centre) const;
  void Over(int x, int y, Colour colour, float coverage);

  int width_;
  int height_;
  std::vector<float> premultiplied_;  // r, g, b, a per pixel
};

}  // namespace icons
