#pragma once
// SpriteAtlas: the sprites of content/sprites/sprites.json (file, 9-slice border and pivot of
// each) packed into atlas pages, so the images of a screen share a texture or two and draw in
// few batches. The first sprite asked for reads and packs them all. Each sprite sits in a
// gutter of its own edge pixels, as wide as the texels of the mipmap levels a UI sprite is
// sampled from when drawn down to an eighth of its size: filtering there never reaches a
// neighbour. A sprite too big for a page keeps a texture of its own.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Texture;
struct SpriteAsset;

class SpriteAtlas {
 public:
  /// The largest texture side every OpenGL ES 3 device takes.
  static constexpr int kMaxPageSide = 2048;
  /// Gutter pixels around each sprite (a power of two).
  static constexpr int kPadding = 8;

  /// The sprite of that name; null, with an error, when the manifest does not list it or its
  /// entry or file is broken.
  std::shared_ptr<SpriteAsset> Find(std::string_view name);
  /// The pages made so far (none before the first Find).
  const std::vector<std::shared_ptr<Texture>>& pages() const { return pages_; }

 private:
  void Build();

  bool built_ = false;
  std::map<std::string, std::shared_ptr<SpriteAsset>, std::less<>> sprites_;
  std::map<std::string, std::string, std::less<>> problems_;  ///< the error of each broken entry
  std::vector<std::shared_ptr<Texture>> pages_;
};

}  // namespace engine
