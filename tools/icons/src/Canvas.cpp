/*
 * Paints shapes pixel by pixel into a float buffer and converts it to bytes once, at the end. Both
 * Fill overloads turn a shape's distance into coverage, and Over blends the paint in by that
 * amount; Wash skips the shape and Erase scales pixels down instead. Later calls land on top of
 * earlier ones, so call order is layer order. ToImage leaves the buffer unchanged, so painting can
 * go on afterwards.
 */
#include "tools/icons/src/Canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace icons {
namespace {

constexpr int kSubsamples = 4;  // per axis, for pixels on an edge

std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// Gives transparent pixels the average colour of their nearest visible neighbours, ring by ring.
void BleedColour(Image& image) {
  const int w = image.width;
  const int h = image.height;
  // Queued cells wait in the ring without a colour yet; only known cells may be averaged.
  enum : char { kUnknown, kQueued, kKnown };
  std::vector<char> state(static_cast<std::size_t>(w) * h, kUnknown);
  auto index = [w](int x, int y) { return static_cast<std::size_t>(y) * w + x; };
  std::vector<int> ring;
  auto queueNeighbours = [&](int x, int y, std::vector<int>& into) {
    for (int dy = -1; dy <= 1; ++dy) {
      for (int dx = -1; dx <= 1; ++dx) {
        const int nx = x + dx;
        const int ny = y + dy;
        if (nx < 0 || ny < 0 || nx >= w || ny >= h || state[index(nx, ny)] != kUnknown) continue;
        // Marking at once keeps a cell that touches several known pixels from entering the ring
        // twice.
        state[index(nx, ny)] = kQueued;
        into.push_back(ny * w + nx);
      }
    }
  };
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      if (image.At(x, y)[3] > 0) state[index(x, y)] = kKnown;
    }
  }
  // This needs its own pass: queueing while pixels are still being marked could treat a visible
  // pixel as unknown. If no pixel is visible the ring stays empty and the image is left as it is.
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      if (state[index(x, y)] == kKnown) queueNeighbours(x, y, ring);
    }
  }
  std::vector<int> next;
  while (!ring.empty()) {
    for (int cell : ring) {
      const int x = cell % w;
      const int y = cell / w;
      int sum[3] = {0, 0, 0};
      int count = 0;
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
          const int nx = x + dx;
          const int ny = y + dy;
          if (nx < 0 || ny < 0 || nx >= w || ny >= h || state[index(nx, ny)] != kKnown) continue;
          const std::uint8_t* p = image.At(nx, ny);
          for (int c = 0; c < 3; ++c) sum[c] += p[c];
          ++count;
        }
      }
      std::uint8_t* q = image.At(x, y);
      // A cell is queued by a known neighbour, so count is at least 1. Adding count / 2 rounds to
      // nearest: sum 10 over 4 gives 3, not 2. Alpha is left at 0.
      for (int c = 0; c < 3; ++c) q[c] = static_cast<std::uint8_t>((sum[c] + count / 2) / count);
    }
    next.clear();
    // The ring becomes known only after all its cells are averaged, so the result doesn't depend
    // on the order within a ring.
    for (int cell : ring) state[static_cast<std::size_t>(cell)] = kKnown;
    for (int cell : ring) queueNeighbours(cell % w, cell / w, next);
    ring.swap(next);
  }
}

}  // namespace

Canvas::Canvas(int width, int height)
    : width_(width), height_(height), premultiplied_(static_cast<std::size_t>(width) * height * 4, 0.0f) {}

float Canvas::Coverage(const Shape& shape, Vec2 centre) const {
  const float d = shape(centre);
  // A pixel's corner is about 0.71 from its centre, so at distance 1 the edge misses the pixel and
  // one evaluation is enough.
  if (d >= 1.0f) return 0.0f;
  if (d <= -1.0f) return 1.0f;
  float sum = 0;
  for (int j = 0; j < kSubsamples; ++j) {
    for (int i = 0; i < kSubsamples; ++i) {
      const Vec2 p{centre.x - 0.5f + (static_cast<float>(i) + 0.5f) / kSubsamples,
                   centre.y - 0.5f + (static_cast<float>(j) + 0.5f) / kSubsamples};
      // Each subsample is itself a ramp one subsample wide. With a vertical edge 0.125 right of
      // the centre, the four columns give 1, 1, 0.5 and 0, so coverage is 0.625.
      sum += std::clamp(0.5f - shape(p) * kSubsamples, 0.0f, 1.0f);
    }
  }
  return sum / (kSubsamples * kSubsamples);
}

void Canvas::Over(int x, int y, Colour colour, float coverage) {
  const float a = std::clamp(colour.a, 0.0f, 1.0f) * coverage;
  if (a <= 0) return;
  float* px = &premultiplied_[(static_cast<std::size_t>(y) * width_ + x) * 4];
  px[0] = colour.r * a + px[0] * (1 - a);
  px[1] = colour.g * a + px[1] * (1 - a);
  px[2] = colour.b * a + px[2] * (1 - a);
  px[3] = a + px[3] * (1 - a);
}

void Canvas::Fill(const Shape& shape, Colour colour) {
  Fill(shape, [colour](Vec2) { return colour; });
}

void Canvas::Fill(const Shape& shape, const Paint& paint) {
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      const Vec2 centre{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
      const float coverage = Coverage(shape, centre);
      if (coverage > 0) Over(x, y, paint(centre), coverage);
    }
  }
}

void Canvas::Wash(const Paint& paint) {
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) Over(x, y, paint({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f}), 1);
  }
}

void Canvas::Erase(const Shape& shape) {
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      const float keep = 1 - Coverage(shape, {static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f});
      float* px = &premultiplied_[(static_cast<std::size_t>(y) * width_ + x) * 4];
      // Scaling colour together with alpha keeps their ratio, so a half-erased pixel keeps its
      // hue.
      for (int c = 0; c < 4; ++c) px[c] *= keep;
    }
  }
}

Image Canvas::ToImage() const {
  Image image = Image::Blank(width_, height_);
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      const float* px = &premultiplied_[(static_cast<std::size_t>(y) * width_ + x) * 4];
      std::uint8_t* out = image.At(x, y);
      out[3] = ToByte(px[3]);
      // Skipping here avoids dividing by a zero alpha; BleedColour fills these pixels once all the
      // visible ones are written.
      if (out[3] == 0) continue;
      for (int c = 0; c < 3; ++c) out[c] = ToByte(px[c] / px[3]);
    }
  }
  BleedColour(image);
  return image;
}

}  // namespace icons
