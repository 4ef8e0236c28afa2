/*
 * Defines the sprite set as a table of names, drawing functions and flags, and renders one entry
 * at a time. Sprites supplies the definitions; Render gives each a new canvas of its own size,
 * runs its drawing function and pairs the picture with its definition.
 */
#include "tools/icons/src/SpriteList.h"

#include <utility>

#include "tools/icons/src/Icons.h"
#include "tools/icons/src/Style.h"

namespace icons {
namespace {

// White (and grey) sprites take their colour from the UI's tint; coloured ones are shown as they are.
enum class Look { kWhite, kColoured };

SpriteDef Sprite(std::string name, void (*draw)(Canvas&), Look look, int size = 256) {
  SpriteDef def;
  def.name = std::move(name);
  def.size = size;
  def.draw = draw;
  def.tintable = look == Look::kWhite;
  return def;
}

SpriteDef EdgeToEdge(SpriteDef def) {
  def.fillsCanvas = true;
  return def;
}

std::vector<SpriteDef> MakeList() {
  using enum Look;
  SpriteDef hand = Sprite("hand", DrawHand, kColoured);
  const Vec2 tip = HandFingertip();
  // The pivot is a fraction of the sprite with y counted from the bottom, while the fingertip is
  // in pixels from the top, hence the flip.
  hand.pivot = Vec2{tip.x / style::kSize, 1 - tip.y / style::kSize};
  SpriteDef button = EdgeToEdge(Sprite("button", DrawButton, kWhite));
  // On the 256 pixel sprite this leaves a stretchable middle 128 wide and 104 high.
  button.border = NineSliceBorder{.left = 64, .top = 64, .right = 64, .bottom = 88};
  SpriteDef panel = EdgeToEdge(Sprite("panel", DrawPanel, kWhite));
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
      Sprite("circle", DrawCircle, kWhite),
      Sprite("cloud", DrawCloud, kWhite),
      Sprite("glow", DrawGlow, kWhite),
      EdgeToEdge(Sprite("vignette", DrawVignette, kWhite)),
      Sprite("logo", DrawLogo, kColoured, 512),
      Sprite("infinity", DrawInfinity, kWhite),
  };
}

}  // namespace

const std::vector<SpriteDef>& Sprites() {
  // Built on the first call and kept until the program ends, so references and pointers to entries
  // stay valid.
  static const std::vector<SpriteDef> list = MakeList();
  return list;
}

RenderedSprite Render(const SpriteDef& def) {
  Canvas canvas(def.size, def.size);
  def.draw(canvas);
  // The result keeps the address of def, not a copy, so def must outlive it; entries of Sprites
  // do, a temporary would not.
  return {&def, canvas.ToImage()};
}

}  // namespace icons
