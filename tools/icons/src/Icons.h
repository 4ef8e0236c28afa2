#pragma once
// Icons: one drawing function per sprite. Each paints onto a transparent canvas of the size its
// sprite has; white sprites are meant to be tinted by the UI.

#include "tools/icons/src/Canvas.h"

namespace icons {

void DrawHand(Canvas& canvas);
/// Where the tip of the hand's index finger is, in pixels of the 256 x 256 hand sprite.
Vec2 HandFingertip();
void DrawCoin(Canvas& canvas);
void DrawGear(Canvas& canvas);
void DrawSoundOn(Canvas& canvas);
void DrawSoundOff(Canvas& canvas);
void DrawVibrationOn(Canvas& canvas);
void DrawVibrationOff(Canvas& canvas);
void DrawStar(Canvas& canvas);
void DrawStarEmpty(Canvas& canvas);
void DrawLevelPassed(Canvas& canvas);
void DrawLevelFuture(Canvas& canvas);
void DrawLevelCurrent(Canvas& canvas);
void DrawButton(Canvas& canvas);
void DrawPanel(Canvas& canvas);
void DrawRestart(Canvas& canvas);
void DrawClose(Canvas& canvas);
void DrawPlay(Canvas& canvas);
void DrawSquare(Canvas& canvas);
void DrawSoftCircle(Canvas& canvas);
void DrawCircle(Canvas& canvas);
void DrawCloud(Canvas& canvas);
void DrawGlow(Canvas& canvas);
void DrawVignette(Canvas& canvas);
void DrawLogo(Canvas& canvas);
/// A dotted figure-eight: the drag hint's path.
void DrawInfinity(Canvas& canvas);

}  // namespace icons
