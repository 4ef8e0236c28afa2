#pragma once
// Texture: an image the GPU samples, shared as an asset (std::shared_ptr<Texture>). Texture
// coordinates run from (0, 0) at the image's bottom left to (1, 1) at its top right.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Bitmap.h"

namespace engine {

enum class TextureFilter { Point, Bilinear };
enum class TextureWrap { Repeat, Clamp };

class Texture {
 public:
  std::string name;
  TextureFilter filter = TextureFilter::Bilinear;
  TextureWrap wrap = TextureWrap::Repeat;

  const Bitmap& image() const { return image_; }
  void SetImage(Bitmap image);
  int width() const { return image_.width; }
  int height() const { return image_.height; }
  std::uint64_t version() const { return version_; }
  /// Makes the smaller copies a filtered texture is sampled from (MipChain.h) now, on a loading
  /// thread, so the upload that takes them does not have to.
  void PrepareMipLevels();
  /// The smaller copies of the current image: the prepared ones (handed over, not kept), or made
  /// now.
  std::vector<Bitmap> TakeMipLevels();

  /// A texture of the image file; null, with an error, when the file cannot be read.
  static std::shared_ptr<Texture> Load(const std::string& path);

 private:
  Bitmap image_;
  std::uint64_t version_ = 0;
  std::vector<Bitmap> preparedMips_;
  bool mipsPrepared_ = false;
};

}  // namespace engine
