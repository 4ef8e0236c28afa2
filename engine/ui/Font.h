#pragma once
// Font: a typeface asset as the UI knows it. The renderer attaches the glyphs; the UI only needs
// the name and the size the font was made for.

#include <memory>
#include <string>

namespace engine {

struct Font {
  std::string name;
  float pointSize = 0.0f;
};

using FontHandle = std::shared_ptr<const Font>;

}  // namespace engine
