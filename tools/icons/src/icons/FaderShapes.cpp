#include "tools/icons/src/Icons.h"

namespace icons {

// A crisp disc that fills its square: the circle fader scales it past the screen's corners.
void DrawCircle(Canvas& canvas) {
  const float r = static_cast<float>(canvas.width()) / 2;
  canvas.Fill(Circle({r, r}, r - 1), kWhite);
}

// A flat cartoon cloud: a few round puffs on a rounded base, wider than tall.
void DrawCloud(Canvas& canvas) {
  const float s = static_cast<float>(canvas.width()) / 256.0f;
  Shape cloud = RoundedBox({128 * s, 168 * s}, {110 * s, 44 * s}, 44 * s);
  cloud = SmoothUnion(cloud, Circle({78 * s, 138 * s}, 46 * s), 10 * s);
  cloud = SmoothUnion(cloud, Circle({140 * s, 108 * s}, 64 * s), 10 * s);
  cloud = SmoothUnion(cloud, Circle({196 * s, 146 * s}, 40 * s), 10 * s);
  canvas.Fill(cloud, kWhite);
}

}  // namespace icons
