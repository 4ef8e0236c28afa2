/*
 * Scales and composites byte images whose colour is not multiplied by alpha. Both functions weight
 * colour by alpha in floats, do the sum, then divide by the resulting alpha before rounding back
 * to bytes. Where that alpha is zero they write black rather than divide.
 */
#include "tools/icons/src/Image.h"

#include <algorithm>
#include <cmath>

namespace icons {
namespace {

// Overlap of source span [i, i + 1) with the destination span [lo, hi).
float Overlap(int i, float lo, float hi) {
  return std::max(0.0f, std::min(hi, static_cast<float>(i + 1)) - std::max(lo, static_cast<float>(i)));
}

std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

Image Resample(const Image& source, int width, int height) {
  Image out = Image::Blank(width, height);
  // Source pixels per output pixel. Going from 256 to 48 gives 5.33, so output column 1 spans 5.33
  // to 10.67: columns 6 to 9 count fully, 5 and 10 by about two thirds.
  const float sx = static_cast<float>(source.width) / static_cast<float>(width);
  const float sy = static_cast<float>(source.height) / static_cast<float>(height);
  for (int y = 0; y < height; ++y) {
    const float y0 = static_cast<float>(y) * sy;
    const float y1 = y0 + sy;
    for (int x = 0; x < width; ++x) {
      const float x0 = static_cast<float>(x) * sx;
      const float x1 = x0 + sx;
      float acc[4] = {0, 0, 0, 0};
      float total = 0;
      // The upper limit is capped because rounding can push y1 just past the last row, and At does
      // no bounds check.
      for (int j = static_cast<int>(y0); j < std::min(source.height, static_cast<int>(std::ceil(y1))); ++j) {
        const float wy = Overlap(j, y0, y1);
        for (int i = static_cast<int>(x0); i < std::min(source.width, static_cast<int>(std::ceil(x1))); ++i) {
          const float w = wy * Overlap(i, x0, x1);
          const std::uint8_t* p = source.At(i, j);
          const float a = static_cast<float>(p[3]) / 255.0f;
          for (int c = 0; c < 3; ++c) acc[c] += w * a * static_cast<float>(p[c]) / 255.0f;
          acc[3] += w * a;
          total += w;
        }
      }
      std::uint8_t* q = out.At(x, y);
      // Dividing by the summed weights, not by sx * sy, keeps opaque areas opaque even when float
      // error or the cap trims the span.
      const float alpha = total > 0 ? acc[3] / total : 0.0f;
      for (int c = 0; c < 3; ++c) q[c] = acc[3] > 0 ? ToByte(acc[c] / acc[3]) : 0;
      q[3] = ToByte(alpha);
    }
  }
  return out;
}

void Blit(Image& dest, const Image& source, int x, int y) {
  for (int j = 0; j < source.height; ++j) {
    for (int i = 0; i < source.width; ++i) {
      const int dx = x + i;
      const int dy = y + j;
      if (dx < 0 || dy < 0 || dx >= dest.width || dy >= dest.height) continue;
      const std::uint8_t* s = source.At(i, j);
      std::uint8_t* d = dest.At(dx, dy);
      const float sa = static_cast<float>(s[3]) / 255.0f;
      const float da = static_cast<float>(d[3]) / 255.0f;
      // Source over destination: half-opaque over half-opaque gives 0.5 + 0.5 * 0.5 = 0.75.
      const float oa = sa + da * (1 - sa);
      for (int c = 0; c < 3; ++c) {
        const float premult =
            static_cast<float>(s[c]) / 255.0f * sa + static_cast<float>(d[c]) / 255.0f * da * (1 - sa);
        d[c] = oa > 0 ? ToByte(premult / oa) : 0;
      }
      d[3] = ToByte(oa);
    }
  }
}

}  // namespace icons
