#pragma once
// TextLayout: where the characters of a label go. Lines break at '\n' and, when the label's
// rectangle is too narrow, at the last space before the edge (a word wider than the label
// stays whole). With vertical overflow "Truncate" the lines below the rectangle's bottom are
// dropped whole. The block of lines shown sits in the rectangle as the label's alignment says.
// Positions are in the label's local units (its rect() space).

#include <memory>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/ui/Rect.h"

namespace engine {

class Texture;

class Text;
class FontAsset;

struct PlacedGlyph {
  glm::vec2 corners[4];  ///< lower left, upper left, upper right, lower right
  glm::vec2 uvMin{0.0f};
  glm::vec2 uvMax{0.0f};
  glm::vec4 color{1.0f};
  std::shared_ptr<Texture> texture;  ///< the glyph atlas; null (untextured) for lines
};

struct TextLayout {
  std::vector<PlacedGlyph> glyphs;  ///< characters, then underline and strike-through bars
  /// Per caret position (0 … character count): the caret's foot on the baseline's descent and
  /// its height.
  std::vector<glm::vec2> caretFoot;
  std::vector<float> caretHeight;
  Rect bounds;  ///< around the lines of text
};

/// Lays out a label in its font, or the default face when it has none loaded. pixelsPerUnit:
/// screen pixels per local unit, so glyphs are baked at the size they show at. Without any
/// face the layout is empty.
TextLayout LayoutText(const Text& text, float pixelsPerUnit);

}  // namespace engine
