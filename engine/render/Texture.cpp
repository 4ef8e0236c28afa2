#include "engine/render/Texture.h"

namespace engine {

void Texture::SetImage(Bitmap image) {
  image_ = std::move(image);
  ++version_;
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
