/*
 * Turns a label's styled runs into placed quads and caret positions. The runs are first decoded
 * into one flat list of characters with their advances, which is then cut into lines holding index
 * ranges into that list. Line sizes and widths follow, then the number of lines that fit, because
 * the alignment of the block needs its total height. Only then are glyphs, bars and carets placed,
 * line by line from the top down, with y growing upwards.
 */
#include "engine/render/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/render/FontAsset.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// Sideways shift per unit of height above the baseline: a corner 10 units up moves 2 units right,
// and one below the baseline moves left.
constexpr float kItalicShear = 0.2f;
constexpr float kLineThickness = 0.06f;  // of the size
constexpr float kUnderlineDrop = 0.12f;
constexpr float kStrikeRise = 0.3f;
constexpr float kFitTolerance = 1e-3f;  // local units a line may stick out and still fit

/// Decodes UTF-8; a malformed byte comes out as '?'.
std::vector<char32_t> Decode(std::string_view s) {
  std::vector<char32_t> out;
  std::size_t i = 0;
  while (i < s.size()) {
    const auto lead = static_cast<unsigned char>(s[i]);
    const std::size_t extra = lead < 0x80             ? 0
                              : (lead & 0xE0) == 0xC0 ? 1
                              : (lead & 0xF0) == 0xE0 ? 2
                              : (lead & 0xF8) == 0xF0 ? 3
                                                      : 9;
    // Fails for a byte that cannot lead a sequence (extra is 9) and for a sequence cut off by the
    // end of the string.
    bool ok = extra < 4 && i + extra < s.size();
    // Keeps the lead byte's payload bits. For 0xC3 0xA9, extra is 1, the mask 0x1F leaves 3, and
    // the next byte makes it (3 << 6) | 0x29 = 0xE9.
    char32_t cp = extra == 0 ? lead : lead & (0x3Fu >> extra);
    for (std::size_t k = 1; ok && k <= extra; ++k) {
      const auto next = static_cast<unsigned char>(s[i + k]);
      ok = (next & 0xC0) == 0x80;
      cp = (cp << 6) | (next & 0x3Fu);
    }
    out.push_back(ok ? cp : U'?');
    // After a failure only one byte is skipped, so a valid character right behind a broken
    // sequence is still read.
    i += ok ? extra + 1 : 1;
  }
  return out;
}

struct Char {
  char32_t codepoint;
  std::size_t run;
  float advance;  ///< local units
};

struct Line {
  std::size_t begin, end;  ///< into chars
  float width = 0.0f;
  float size = 0.0f;  ///< the largest size on the line
};

}  // namespace

TextLayout LayoutText(const Text& text, float pixelsPerUnit) {
  TextLayout layout;
  const FontAsset* regular = FontAsset::Of(text.font.get());
  if (!regular) regular = FontAsset::Default();
  if (!regular || pixelsPerUnit <= 0.0f) return layout;
  const std::vector<TextRun>& runs = text.runs();
  const glm::vec4 baseColor = text.drawColor();

  struct RunStyle {
    const FontAsset* face;
    const FontAtlas* atlas;
    float size;
    float toUnits;  ///< atlas pixels to local units
    glm::vec4 color;
  };
  std::vector<RunStyle> styles;
  std::vector<Char> chars;
  for (std::size_t r = 0; r < runs.size(); ++r) {
    const TextRun& run = runs[r];
    const float size = run.size.value_or(text.fontSize());
    const FontAsset* face = run.bold ? &regular->bold() : regular;
    const FontAtlas& atlas = face->AtlasForDrawing(FontAsset::AtlasSizeFor(size * pixelsPerUnit));
    glm::vec4 color = run.color ? *run.color : baseColor;
    // A run's colour replaces the label's, but its alpha is multiplied by the label's, so coloured
    // runs fade along with the rest.
    if (run.color) color.a *= baseColor.a;
    // The atlas is picked by size in screen pixels; toUnits brings its metrics back to the label's
    // units, in which everything below is measured.
    styles.push_back({face, &atlas, size, size / static_cast<float>(atlas.pixelSize), color});
    for (char32_t cp : Decode(run.text)) {
      const float advance = cp == '\n' ? 0.0f : atlas.Glyph(cp).advance * styles.back().toUnits;
      chars.push_back({cp, r, advance});
    }
  }

  // Lines: break at newlines, and at the last space once a line runs past the width.
  const Rect rect = text.rectTransform().rect();
  std::vector<Line> lines;
  Line line{0, 0};
  std::size_t lastSpace = SIZE_MAX;
  float width = 0.0f;
  for (std::size_t i = 0; i < chars.size(); ++i) {
    const Char& c = chars[i];
    if (c.codepoint == '\n') {
      line.end = i;
      lines.push_back(line);
      line = {i + 1, i + 1};
      width = 0.0f;
      lastSpace = SIZE_MAX;
      continue;
    }
    if (c.codepoint == ' ') lastSpace = i;
    width += c.advance;
    // With a width of 10 and advances of 3, "ab cd" passes the edge at 'c' (12). The first line
    // becomes "ab", the space belongs to neither line, and the new line's width is summed again
    // from 'c' to give 3. Without a space on the line nothing breaks, and a rectangle of no width
    // never wraps.
    if (width > rect.width && lastSpace != SIZE_MAX && lastSpace >= line.begin && rect.width > 0.0f) {
      line.end = lastSpace;
      lines.push_back(line);
      line = {lastSpace + 1, lastSpace + 1};
      width = 0.0f;
      for (std::size_t k = line.begin; k <= i; ++k) width += chars[k].advance;
      lastSpace = SIZE_MAX;
    }
  }
  line.end = chars.size();
  // The last line is added even when it is empty, so there is always a first line to carry the
  // caret.
  lines.push_back(line);

  const auto lineHeightOf = [&](const Line& l) {
    return l.size * (regular->ascent() - regular->descent() + regular->lineGap());
  };
  for (Line& l : lines) {
    l.size = 0.0f;
    for (std::size_t i = l.begin; i < l.end; ++i) l.size = std::max(l.size, styles[chars[i].run].size);
    // An empty line is as tall as the character before it (the newline's run), or the label.
    if (l.size == 0.0f) l.size = l.begin > 0 ? styles[chars[l.begin - 1].run].size : text.fontSize();
    // Trailing spaces are left out of the width, so centred and right-aligned lines are placed by
    // their visible text.
    std::size_t visibleEnd = l.end;
    while (visibleEnd > l.begin && chars[visibleEnd - 1].codepoint == ' ') --visibleEnd;
    for (std::size_t i = l.begin; i < visibleEnd; ++i) l.width += chars[i].advance;
  }
  // Truncated, only the lines that fit the height whole show; they are aligned as a block of
  // their own. The first line is still laid out (without glyphs) so the caret has a place.
  std::size_t shown = 0;
  float totalHeight = 0.0f;
  const bool truncate = text.verticalOverflow == VerticalOverflow::Truncate;
  for (const Line& l : lines) {
    const float next = totalHeight + lineHeightOf(l);
    if (truncate && next > rect.height + kFitTolerance) break;
    totalHeight = next;
    ++shown;
  }
  const std::size_t laidOut = std::max<std::size_t>(shown, 1);

  const glm::vec2 align = AlignmentFraction(text.alignment);
  // align.y counts from the top: in a rectangle from 0 to 100 with 40 units of text, 0 puts the
  // top at 100, 0.5 at 70 and 1 at 40.
  float top = rect.y + rect.height - (rect.height - totalHeight) * align.y;
  // Starts at the right edge with no width; the drawn lines then pull x to the left and widen it.
  layout.bounds = {rect.x + rect.width, top - totalHeight, 0.0f, totalHeight};
  layout.caretFoot.assign(chars.size() + 1, glm::vec2(0.0f));
  layout.caretHeight.assign(chars.size() + 1, 0.0f);
  for (std::size_t index = 0; index < laidOut; ++index) {
    const Line& l = lines[index];
    const bool drawn = index < shown;
    const float lineHeight = lineHeightOf(l);
    // All runs on a line share one baseline, set by its largest size and the regular face, so
    // mixed sizes and bold text line up.
    const float baseline = top - l.size * regular->ascent();
    float x = rect.x + (rect.width - l.width) * align.x;
    if (drawn) {
      layout.bounds.x = std::min(layout.bounds.x, x);
      layout.bounds.width = std::max(layout.bounds.width, x + l.width - layout.bounds.x);
    }
    // Underline and strike-through bars of consecutive characters of a run are one bar.
    auto bar = [&](float x0, float x1, float y, float thickness, const glm::vec4& color) {
      PlacedGlyph g;
      g.corners[0] = {x0, y};
      g.corners[1] = {x0, y + thickness};
      g.corners[2] = {x1, y + thickness};
      g.corners[3] = {x1, y};
      g.uvMin = g.uvMax = glm::vec2(0.5f);
      g.color = color;
      layout.glyphs.push_back(std::move(g));
    };
    std::size_t i = l.begin;
    while (i <= l.end && i <= chars.size()) {
      // The slot at l.end belongs to the newline or space that ended the line, or to the end of
      // the text. Its caret goes after the last character, trailing spaces included.
      if (i == l.end || i == chars.size()) {
        if (i < layout.caretFoot.size()) {
          layout.caretFoot[i] = {x, baseline + l.size * regular->descent()};
          layout.caretHeight[i] = lineHeight;
        }
        break;
      }
      const std::size_t runIndex = chars[i].run;
      const RunStyle& style = styles[runIndex];
      const TextRun& run = runs[runIndex];
      const float runStart = x;
      // Stops at the end of the run or the line, so an underline that wraps gets a separate bar on
      // each line.
      for (; i < l.end && chars[i].run == runIndex; ++i) {
        layout.caretFoot[i] = {x, baseline + l.size * regular->descent()};
        layout.caretHeight[i] = lineHeight;
        const Char& c = chars[i];
        if (drawn && c.codepoint != ' ') {
          const GlyphQuad& q = style.atlas->Glyph(c.codepoint);
          PlacedGlyph g;
          const glm::vec2 lo = glm::vec2(x, baseline) + q.min * style.toUnits;
          const glm::vec2 hi = glm::vec2(x, baseline) + q.max * style.toUnits;
          const float shear = run.italic ? kItalicShear : 0.0f;
          g.corners[0] = {lo.x + (lo.y - baseline) * shear, lo.y};
          g.corners[1] = {lo.x + (hi.y - baseline) * shear, hi.y};
          g.corners[2] = {hi.x + (hi.y - baseline) * shear, hi.y};
          g.corners[3] = {hi.x + (lo.y - baseline) * shear, lo.y};
          g.uvMin = q.uvMin;
          g.uvMax = q.uvMax;
          g.color = style.color;
          g.texture = style.atlas->texture;
          layout.glyphs.push_back(std::move(g));
        }
        x += c.advance;
      }
      if (!drawn) continue;
      // At least one screen pixel thick: at 2 pixels per unit, size 6 would give 0.36 units and is
      // raised to 0.5.
      const float thickness = std::max(style.size * kLineThickness, 1.0f / pixelsPerUnit);
      if (run.underline) bar(runStart, x, baseline - style.size * kUnderlineDrop, thickness, style.color);
      if (run.strikethrough) bar(runStart, x, baseline + style.size * kStrikeRise, thickness, style.color);
    }
    top -= lineHeight;
  }
  // Characters of dropped lines put the caret after the last line laid out.
  const std::size_t lastEnd = lines[laidOut - 1].end;
  for (std::size_t i = lastEnd + 1; i < layout.caretFoot.size(); ++i) {
    layout.caretFoot[i] = layout.caretFoot[lastEnd];
    layout.caretHeight[i] = layout.caretHeight[lastEnd];
  }
  return layout;
}

}  // namespace engine
