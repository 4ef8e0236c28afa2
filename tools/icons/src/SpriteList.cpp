#include "tools/icons/src/SpriteList.h"

#include <utility>

#include "tools/icons/src/Icons.h"
#include "tools/icons/src/Style.h"

namespace icons {
namespace {

// White (and grey) sprites take their colour from the UI's tint; coloured ones are shown as they are.
enum class Look { kWhite, kColoured };

SpriteSpec Sprite(std::string name, void (*draw)(Canvas&), Look look, int size = 256) {
  SpriteSpec spec;
  spec.name = std::move(name);
  spec.size = size;
  spec.draw = draw;
  spec.tintable = look == Look::kWhite;
  return spec;
}

SpriteSpec EdgeToEdge(SpriteSpec spec) {
  spec.fillsCanvas = true;
  return spec;
}

std::vector<SpriteSpec> MakeList() {
  using enum Look;
  SpriteSpec hand = Sprite("hand", DrawHand, kColoured);
  const Vec2 tip = HandFingertip();
  hand.pivot = Vec2{tip.x / style::kSize, 1 - tip.y / style::kSize};
  SpriteSpec button = EdgeToEdge(Sprite("button", DrawButton, kWhite));
  button.border = NineSliceBorder{.left = 64, .top = 64, .right = 64, .bottom = 88};
  SpriteSpec panel = EdgeToEdge(Sprite("panel", DrawPanel, kWhite));
  panel.border = NineSliceBorder{.left = 52, .top = 52, .right = 52, .bottom = 52};
  return {
      hand,
      Sprite("coin", DrawCoin, kColoured),
      Sprite("gear", DrawGear, kWhite),
      Sprite("sound_on", DrawSoundOn, kWhite),
      Sprite("sound_off", DrawSoundOff, kWhite),
      Sprite("vibration_on", DrawVibrationOn, kWhite),
      Sprite("vibration_off", DrawVibrationOff, kWhite),
      Sprite("star", DrawStar, kWhite),
      Sprite("star_empty", DrawStarEmpty, kWhite),
      Sprite("level_passed", DrawLevelPassed, kWhite),
      Sprite("level_future", DrawLevelFuture, kWhite),
      Sprite("level_current", DrawLevelCurrent, kWhite),
      button,
      panel,
      Sprite("restart", DrawRestart, kWhite),
      Sprite("close", DrawClose, kWhite),
      Sprite("play", DrawPlay, kWhite),
      EdgeToEdge(Sprite("square", DrawSquare, kWhite)),
      Sprite("soft_circle", DrawSoftCircle, kWhite),
      Sprite("glow", DrawGlow, kWhite),
      EdgeToEdge(Sprite("vignette", DrawVignette, kWhite)),
      Sprite("logo", DrawLogo, kColoured, 512),
  };
}

}  // namespace

const std::vector<SpriteSpec>& Sprites() {
  static const std::vector<SpriteSpec> list = MakeList();
  return list;
}

RenderedSprite Render(const SpriteSpec& spec) {
  Canvas canvas(spec.size, spec.size);
  spec.draw(canvas);
  return {&spec, canvas.ToImage()};
}

}  // namespace icons
