#include "tools/icons/src/Icons.h"
#include "tools/icons/src/Style.h"

namespace icons {

namespace {

constexpr float kMargin = 2;  // keeps the anti-aliased edge inside the sprite

}  // namespace

// A rounded face over a darker lip, so a tinted button looks pressable. The corners must stay
// inside the 9-slice border listed with the sprite.
void DrawButton(Canvas& canvas) {
  constexpr float kLip = 24;
  constexpr float kRadius = 56;
  const float w = static_cast<float>(canvas.width());
  const float h = static_cast<float>(canvas.height());
  const Vec2 half{w / 2 - kMargin, (h - 2 * kMargin) / 2};
  canvas.Fill(RoundedBox({w / 2, h / 2}, half, kRadius), Hex(0xB4B4B4));
  const Vec2 faceHalf{half.x, half.y - kLip / 2};
  canvas.Fill(RoundedBox({w / 2, kMargin + faceHalf.y}, faceHalf, kRadius), kWhite);
}

// A flat rounded rectangle for panel backgrounds, a 9-slice like the button.
void DrawPanel(Canvas& canvas) {
  constexpr float kRadius = 44;
  const float w = static_cast<float>(canvas.width());
  const float h = static_cast<float>(canvas.height());
  canvas.Fill(RoundedBox({w / 2, h / 2}, {w / 2 - kMargin, h / 2 - kMargin}, kRadius), kWhite);
}

}  // namespace icons
