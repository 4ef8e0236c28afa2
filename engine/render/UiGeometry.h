#pragma once
// UI geometry: the triangles of a canvas's images, labels and input carets, in draw order.

#include <vector>

#include <glm/mat4x4.hpp>

#include "engine/render/DrawList.h"

namespace engine {

class Canvas;
class Image;
class Text;
class World;

/// The active root canvases of the world in draw order (world space first).
std::vector<Canvas*> CanvasesToDraw(const World& world);
/// The same into out (cleared first), reusing its memory.
void CanvasesToDraw(const World& world, std::vector<Canvas*>& out);
bool IsScreenSpace(const Canvas& canvas);

/// Appends the canvas's graphics. placement: world space to the space drawn in (identity for
/// screen-space canvases, whose world units are pixels). pixelsPerWorldUnit: how many screen
/// pixels one world unit of the canvas covers, for the size glyphs are baked at.
void AppendCanvas(DrawList& list, const Canvas& canvas, const glm::mat4& placement, float pixelsPerWorldUnit);

/// The placement that turns a world-space canvas to face a camera with that rotation (upright
/// on the screen), about the canvas's own position, keeping its scale.
glm::mat4 FacingPlacement(const Canvas& canvas, const glm::mat4& cameraRotation);

/// One image or label (in its draw colour, canvas groups included), in its object's world
/// space, then placed.
void AppendImage(DrawList& list, const Image& image, const glm::mat4& toDraw);
void AppendText(DrawList& list, const Text& text, const glm::mat4& toDraw, float pixelsPerLocalUnit);

}  // namespace engine
