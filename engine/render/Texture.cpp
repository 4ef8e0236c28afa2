/*
 * Holds an image with a version that goes up at each replacement; smaller levels can be made early
 * and are handed out once.
 */
#include "engine/render/Texture.h"

#include "engine/render/MipChain.h"

namespace engine {

void Texture::SetImage(Bitmap image) {
  image_ = std::move(image);
  ++version_;
  // Levels made from the previous image must not be handed out for the new one.
  preparedMips_.clear();
  mipsPrepared_ = false;
}

void Texture::PrepareMipLevels() {
  preparedMips_ = MipLevelsBelow(image_);
  mipsPrepared_ = true;
}

std::vector<Bitmap> Texture::TakeMipLevels() {
  if (!mipsPrepared_) return MipLevelsBelow(image_);
  mipsPrepared_ = false;
  return std::move(preparedMips_);
}

std::shared_ptr<Texture> Texture::Load(const std::string& path) {
  std::optional<Bitmap> image = Bitmap::Load(path);
  if (!image) return nullptr;
  auto texture = std::make_shared<Texture>();
  texture->name = path;
  texture->SetImage(std::move(*image));
  return texture;
}

}  // namespace engine
