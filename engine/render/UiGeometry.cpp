#include "engine/render/UiGeometry.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/vector_relational.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/particles/CanvasParticles.h"
#include "engine/render/ParticleGeometry.h"
#include "engine/render/SpriteAsset.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

constexpr float kCaretWidthPixels = 2.0f;
constexpr int kFanSegments = 48;      // per full turn
constexpr float kMaxTiles = 4096.0f;  // per tiled image

glm::vec3 Place(const glm::mat4& m, glm::vec2 p) { return glm::vec3(m * glm::vec4(p, 0.0f, 1.0f)); }

/// Where a sprite lies on its texture (an atlas page): sprite coordinates (0…1 over the sprite)
/// to texture coordinates.
struct SpriteArea {
  glm::vec2 min{0.0f};
  glm::vec2 size{1.0f};
  glm::vec2 operator()(glm::vec2 local) const { return min + local * size; }
};

SpriteArea AreaOf(const SpriteAsset* sprite) {
  if (!sprite) return {};
  return {sprite->uvMin, sprite->uvMax - sprite->uvMin};
}

/// uvLo and uvHi in sprite coordinates.
void AddQuad(DrawList& list, const glm::mat4& m, glm::vec2 lo, glm::vec2 hi, glm::vec2 uvLo, glm::vec2 uvHi,
             const glm::vec4& color, const SpriteArea& area = {}) {
  if (hi.x <= lo.x || hi.y <= lo.y) return;
  const glm::vec3 corners[4] = {Place(m, lo), Place(m, {lo.x, hi.y}), Place(m, hi), Place(m, {hi.x, lo.y})};
  list.Quad(corners, area(uvLo), area(uvHi), color);
}

/// The rectangle shrunk to the sprite's aspect, centred.
Rect FitAspect(Rect r, glm::vec2 spriteSize) {
  if (spriteSize.x <= 0.0f || spriteSize.y <= 0.0f || r.width <= 0.0f || r.height <= 0.0f) return r;
  const float aspect = spriteSize.x / spriteSize.y;
  if (r.width / r.height > aspect) {
    const float w = r.height * aspect;
    r.x += (r.width - w) * 0.5f;
    r.width = w;
  } else {
    const float h = r.width / aspect;
    r.y += (r.height - h) * 0.5f;
    r.height = h;
  }
  return r;
}

/// The 3 × 3 cells of a 9-slice sprite over a rectangle: cell edges in local units (xs, ys) and in
/// sprite coordinates (us, vs).
struct Slices {
  float xs[4], ys[4], us[4], vs[4];
};

Slices SlicesOf(const Rect& r, glm::vec4 border, glm::vec2 size) {
  // Borders in sprite pixels are reference units; they shrink together when the image is
  // smaller than they are.
  const float fitX = border.x + border.z > r.width ? r.width / (border.x + border.z) : 1.0f;
  const float fitY = border.y + border.w > r.height ? r.height / (border.y + border.w) : 1.0f;
  return {{r.x, r.x + border.x * fitX, r.x + r.width - border.z * fitX, r.x + r.width},
          {r.y, r.y + border.y * fitY, r.y + r.height - border.w * fitY, r.y + r.height},
          {0.0f, border.x / size.x, 1.0f - border.z / size.x, 1.0f},
          {0.0f, border.y / size.y, 1.0f - border.w / size.y, 1.0f}};
}

void AppendSliced(DrawList& list, const glm::mat4& m, const Rect& r, const SpriteAsset& sprite,
                  const glm::vec4& color) {
  Slices s = SlicesOf(r, sprite.border, sprite.size);
  // A middle squeezed below its size in the sprite would sample coarse mipmaps that blur the
  // borders into it; it is even along its length, so a narrower band of it looks the same.
  auto narrow = [](float(&t)[4], float drawn, float texels) {
    const float span = t[2] - t[1];
    if (texels <= 0.0f || drawn >= span * texels) return;
    const float middle = (t[1] + t[2]) * 0.5f;
    const float half = drawn / texels * 0.5f;
    t[1] = middle - half;
    t[2] = middle + half;
  };
  narrow(s.us, s.xs[2] - s.xs[1], sprite.size.x);
  narrow(s.vs, s.ys[2] - s.ys[1], sprite.size.y);
  const SpriteArea area = AreaOf(&sprite);
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      AddQuad(list, m, {s.xs[col], s.ys[row]}, {s.xs[col + 1], s.ys[row + 1]}, {s.us[col], s.vs[row]},
              {s.us[col + 1], s.vs[row + 1]}, color, area);
    }
  }
}

/// A stretch along one axis: from p0 to p1 in local units, showing sprite coordinates t0 to t1.
struct Span {
  float p0, p1, t0, t1;
};

/// Tiles `tile` long from p0 to p1, each showing t0…t1; the last one is cut short.
void AddTiles(std::vector<Span>& out, float p0, float p1, float t0, float t1, float tile) {
  const int count = static_cast<int>(std::ceil((p1 - p0) / tile - 1e-4f));
  for (int i = 0; i < count; ++i) {
    const float start = p0 + tile * static_cast<float>(i);
    const float end = std::min(start + tile, p1);
    out.push_back({start, end, t0, t0 + (t1 - t0) * (end - start) / tile});
  }
}

/// The sprite repeated at its pixel size from the lower left corner; a 9-slice sprite keeps its
/// corners, repeats its edges along their length and its middle both ways.
void AppendTiled(DrawList& list, const glm::mat4& m, const Rect& r, const SpriteAsset& sprite, const glm::vec4& color) {
  const Slices s = SlicesOf(r, sprite.border, sprite.size);
  glm::vec2 tile = sprite.size - glm::vec2(sprite.border.x + sprite.border.z, sprite.border.y + sprite.border.w);
  if (tile.x <= 0.0f || tile.y <= 0.0f) {  // all border: nothing in the middle to repeat
    AppendSliced(list, m, r, sprite, color);
    return;
  }
  // A small sprite over a big image would make more quads than drawing them is worth: the tiles
  // grow until there are few enough.
  const glm::vec2 middle(s.xs[2] - s.xs[1], s.ys[2] - s.ys[1]);
  const float tiles = std::ceil(middle.x / tile.x) * std::ceil(middle.y / tile.y);
  if (tiles > kMaxTiles) tile *= std::sqrt(tiles / kMaxTiles);
  // Repeats of the middle stop half a texel short of the borders: filtered, their edges would
  // take on the border's colour and show as seams between the tiles. (Drawn far below its size,
  // coarse mipmaps still blend them a little.)
  const glm::vec2 half = 0.5f / sprite.size;
  const glm::vec4 inset = glm::vec4(glm::greaterThan(sprite.border, glm::vec4(0.0f))) * glm::vec4(half, half);
  std::vector<Span> columns{{s.xs[0], s.xs[1], s.us[0], s.us[1]}};
  AddTiles(columns, s.xs[1], s.xs[2], s.us[1] + inset.x, s.us[2] - inset.z, tile.x);
  columns.push_back({s.xs[2], s.xs[3], s.us[2], s.us[3]});
  std::vector<Span> rows{{s.ys[0], s.ys[1], s.vs[0], s.vs[1]}};
  AddTiles(rows, s.ys[1], s.ys[2], s.vs[1] + inset.y, s.vs[2] - inset.w, tile.y);
  rows.push_back({s.ys[2], s.ys[3], s.vs[2], s.vs[3]});
  const SpriteArea area = AreaOf(&sprite);
  for (const Span& row : rows) {
    for (const Span& col : columns) {
      AddQuad(list, m, {col.p0, row.p0}, {col.p1, row.p1}, {col.t0, row.t0}, {col.t1, row.t1}, color, area);
    }
  }
}

/// Where a ray from centre (in the unit square) at angle leaves the square.
glm::vec2 EdgePoint(glm::vec2 centre, float angle) {
  const glm::vec2 d(std::cos(angle), std::sin(angle));
  float t = 1e9f;
  if (d.x > 1e-6f) t = std::min(t, (1.0f - centre.x) / d.x);
  if (d.x < -1e-6f) t = std::min(t, -centre.x / d.x);
  if (d.y > 1e-6f) t = std::min(t, (1.0f - centre.y) / d.y);
  if (d.y < -1e-6f) t = std::min(t, -centre.y / d.y);
  return glm::clamp(centre + d * t, glm::vec2(0.0f), glm::vec2(1.0f));
}

/// A pie of the unit square around centre, from angle start through sweep (radians; negative is
/// clockwise), mapped onto the rectangle.
void AppendFan(DrawList& list, const glm::mat4& m, const Rect& r, glm::vec2 centre, float start, float sweep,
               const glm::vec4& color, const SpriteArea& area) {
  if (std::abs(sweep) < 1e-5f) return;
  // Sample the sweep evenly and at the square's corners, so the edges stay straight.
  std::vector<float> angles;
  const int steps = std::max(1, static_cast<int>(std::ceil(std::abs(sweep) / glm::two_pi<float>() * kFanSegments)));
  for (int i = 0; i <= steps; ++i) angles.push_back(start + sweep * static_cast<float>(i) / static_cast<float>(steps));
  const float lo = std::min(start, start + sweep);
  const float hi = std::max(start, start + sweep);
  const glm::vec2 squareCorners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
  for (glm::vec2 c : squareCorners) {
    const glm::vec2 d = c - centre;
    if (glm::length(d) < 1e-6f) continue;
    float a = std::atan2(d.y, d.x);
    while (a > lo) a -= glm::two_pi<float>();
    while (a < lo) a += glm::two_pi<float>();
    if (a < hi) angles.push_back(a);
  }
  std::sort(angles.begin(), angles.end());
  auto toRect = [&](glm::vec2 unit) { return glm::vec2(r.x + unit.x * r.width, r.y + unit.y * r.height); };
  const std::uint32_t hub = list.Vertex(Place(m, toRect(centre)), area(centre), color);
  std::uint32_t previous = 0;
  for (std::size_t i = 0; i < angles.size(); ++i) {
    const glm::vec2 unit = EdgePoint(centre, angles[i]);
    const std::uint32_t v = list.Vertex(Place(m, toRect(unit)), area(unit), color);
    if (i > 0) list.Triangle(hub, previous, v);
    previous = v;
  }
}

void AppendFilled(DrawList& list, const glm::mat4& m, const Image& image, const Rect& r, const glm::vec4& color,
                  const SpriteArea& area) {
  const float amount = image.fillAmount();
  if (amount <= 0.0f) return;
  const int origin = image.fillOrigin;
  const float clockwise = image.fillClockwise ? -1.0f : 1.0f;
  const float quarter = glm::half_pi<float>();
  switch (image.fillMethod) {
    case FillMethod::Horizontal: {
      const float w = r.width * amount;
      const float x = origin == 1 ? r.x + r.width - w : r.x;
      const float u0 = (x - r.x) / r.width;
      AddQuad(list, m, {x, r.y}, {x + w, r.y + r.height}, {u0, 0.0f}, {u0 + amount, 1.0f}, color, area);
      return;
    }
    case FillMethod::Vertical: {
      const float h = r.height * amount;
      const float y = origin == 1 ? r.y + r.height - h : r.y;
      const float v0 = (y - r.y) / r.height;
      AddQuad(list, m, {r.x, y}, {r.x + r.width, y + h}, {0.0f, v0}, {1.0f, v0 + amount}, color, area);
      return;
    }
    case FillMethod::Radial90: {
      // Corners 0…3: lower left, upper left, upper right, lower right; each spans a right angle.
      const glm::vec2 corners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
      const float clockwiseStart = quarter - quarter * static_cast<float>(origin & 3);
      const float start = image.fillClockwise ? clockwiseStart : clockwiseStart - quarter;
      AppendFan(list, m, r, corners[origin & 3], start, clockwise * quarter * amount, color, area);
      return;
    }
    case FillMethod::Radial180: {
      // Edges 0…3: bottom, left, top, right; the pie turns about the edge's middle.
      const glm::vec2 middles[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
      const float inwards[4] = {quarter, 0.0f, -quarter, glm::pi<float>()};
      const float inward = inwards[origin & 3];
      const float start = inward - clockwise * quarter;
      AppendFan(list, m, r, middles[origin & 3], start, clockwise * glm::pi<float>() * amount, color, area);
      return;
    }
    case FillMethod::Radial360: {
      // Starts pointing at the origin edge (bottom, left, top, right).
      const float angles[4] = {-quarter, glm::pi<float>(), quarter, 0.0f};
      AppendFan(list, m, r, {0.5f, 0.5f}, angles[origin & 3], clockwise * glm::two_pi<float>() * amount, color, area);
      return;
    }
  }
}

}  // namespace

std::vector<Canvas*> CanvasesToDraw(const World& world) {
  std::vector<Canvas*> canvases;
  CanvasesToDraw(world, canvases);
  return canvases;
}

void CanvasesToDraw(const World& world, std::vector<Canvas*>& canvases) {
  Canvas::RootCanvasesInDrawOrder(canvases);
  std::erase_if(canvases, [&](const Canvas* c) { return &c->gameObject().world() != &world; });
}

bool IsScreenSpace(const Canvas& canvas) { return canvas.renderMode == RenderMode::ScreenSpace; }

glm::mat4 FacingPlacement(const Canvas& canvas, const glm::mat4& cameraRotation) {
  const Transform& t = canvas.transform();
  const glm::mat4 facing =
      glm::translate(glm::mat4(1.0f), t.position()) * cameraRotation * glm::scale(glm::mat4(1.0f), t.lossyScale());
  return facing * glm::inverse(t.localToWorldMatrix());
}

void AppendImage(DrawList& list, const Image& image, const glm::mat4& toDraw) {
  const glm::vec4 color = image.drawColor();
  if (color.a <= 0.0f) return;
  const SpriteAsset* sprite = SpriteAsset::Of(image.sprite.get());
  list.Use(sprite ? sprite->texture : nullptr);
  const glm::mat4 m = toDraw * image.transform().localToWorldMatrix();
  Rect r = image.rectTransform().rect();
  const bool sliced = image.imageType == ImageType::Sliced && sprite && sprite->border != glm::vec4(0.0f);
  const bool tiled = image.imageType == ImageType::Tiled && sprite;
  if (image.preserveAspect && !sliced && !tiled && image.sprite) r = FitAspect(r, image.sprite->size);
  if (sliced) {
    AppendSliced(list, m, r, *sprite, color);
  } else if (tiled) {
    AppendTiled(list, m, r, *sprite, color);
  } else if (image.imageType == ImageType::Filled) {
    AppendFilled(list, m, image, r, color, AreaOf(sprite));
  } else {
    AddQuad(list, m, r.min(), r.max(), {0.0f, 0.0f}, {1.0f, 1.0f}, color, AreaOf(sprite));
  }
}

void AppendText(DrawList& list, const Text& text, const glm::mat4& toDraw, float pixelsPerLocalUnit) {
  if (text.drawColor().a <= 0.0f) return;
  const TextLayout layout = LayoutText(text, pixelsPerLocalUnit);
  const glm::mat4 m = toDraw * text.transform().localToWorldMatrix();
  for (const PlacedGlyph& g : layout.glyphs) {
    list.Use(g.texture);
    const glm::vec3 corners[4] = {Place(m, g.corners[0]), Place(m, g.corners[1]), Place(m, g.corners[2]),
                                  Place(m, g.corners[3])};
    list.Quad(corners, g.uvMin, g.uvMax, g.color);
  }
}

namespace {

void AppendCaret(DrawList& list, const InputField& field, const glm::mat4& placement, float pixelsPerWorldUnit) {
  const Text* label = field.textComponent.get();
  if (!label || !label->isActiveAndEnabled()) return;
  const float ppu = pixelsPerWorldUnit * label->transform().lossyScale().x;
  const TextLayout layout = LayoutText(*label, ppu);
  if (layout.caretFoot.empty() || ppu <= 0.0f) return;
  const auto at =
      static_cast<std::size_t>(std::clamp(field.caretPosition(), 0, static_cast<int>(layout.caretFoot.size()) - 1));
  const glm::vec2 foot = layout.caretFoot[at];
  const float width = kCaretWidthPixels / ppu;
  list.Use(nullptr);
  const glm::vec4 color = label->drawColor();
  AddQuad(list, placement * label->transform().localToWorldMatrix(), {foot.x - width * 0.5f, foot.y},
          {foot.x + width * 0.5f, foot.y + layout.caretHeight[at]}, glm::vec2(0.5f), glm::vec2(0.5f), color);
}

}  // namespace

void AppendCanvas(DrawList& list, const Canvas& canvas, const glm::mat4& placement, float pixelsPerWorldUnit) {
  std::vector<Graphic*> graphics;
  canvas.CollectGraphics(graphics);
  std::vector<const InputField*> focused;
  for (const Graphic* graphic : graphics) {
    if (const auto* image = dynamic_cast<const Image*>(graphic)) {
      AppendImage(list, *image, placement);
    } else if (const auto* text = dynamic_cast<const Text*>(graphic)) {
      AppendText(list, *text, placement, pixelsPerWorldUnit * text->transform().lossyScale().x);
    } else if (const auto* effect = dynamic_cast<const CanvasParticles*>(graphic)) {
      AppendCanvasParticles(list, *effect, placement);
    }
    if (const auto* field = graphic->gameObject().GetComponent<InputField>(); field && field->isFocused()) {
      if (std::find(focused.begin(), focused.end(), field) == focused.end()) focused.push_back(field);
    }
  }
  // Carets go on top of the canvas: the label usually draws after the field's background.
  for (const InputField* field : focused) AppendCaret(list, *field, placement, pixelsPerWorldUnit);
}

}  // namespace engine
