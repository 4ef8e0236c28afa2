#include "engine/render/SpriteAsset.h"

#include <string>
#include <unordered_set>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "engine/scene/Content.h"

namespace engine {
namespace {

std::unordered_set<const Sprite*>& LiveAssets() {
  static std::unordered_set<const Sprite*> live;
  return live;
}

constexpr const char* kManifest = "sprites/sprites.json";

}  // namespace

SpriteAsset::SpriteAsset() { LiveAssets().insert(this); }
SpriteAsset::~SpriteAsset() { LiveAssets().erase(this); }

const SpriteAsset* SpriteAsset::Of(const Sprite* sprite) {
  if (!sprite || !LiveAssets().contains(sprite)) return nullptr;
  return static_cast<const SpriteAsset*>(sprite);
}

std::shared_ptr<SpriteAsset> SpriteAsset::Load(std::string_view name) {
  nlohmann::ordered_json manifest;
  if (!Content::ReadJson(kManifest, manifest)) return nullptr;
  const auto sprites = manifest.find("sprites");
  if (sprites == manifest.end() || !sprites->is_object() || !sprites->contains(name)) {
    Log::Error("Sprite '" + std::string(name) + "' is not listed in " + kManifest);
    return nullptr;
  }
  const auto& entry = (*sprites)[std::string(name)];
  try {
    const std::string file = entry.at("file").get<std::string>();
    const std::optional<std::filesystem::path> path = Content::PathOf("sprites/" + file);
    std::shared_ptr<Texture> texture = path ? Texture::Load(path->string()) : nullptr;
    if (!texture) {
      Log::Error("Sprite '" + std::string(name) + "': its file " + file + " cannot be read");
      return nullptr;
    }
    texture->name = std::string(name);
    texture->wrap = TextureWrap::Clamp;
    auto sprite = std::make_shared<SpriteAsset>();
    sprite->name = std::string(name);
    sprite->size = {static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    if (const auto border = entry.find("border"); border != entry.end()) {
      sprite->border = {border->value("left", 0.0f), border->value("bottom", 0.0f), border->value("right", 0.0f),
                        border->value("top", 0.0f)};
    }
    if (const auto pivot = entry.find("pivot"); pivot != entry.end()) {
      sprite->pivot = {pivot->at(0).get<float>(), pivot->at(1).get<float>()};
    }
    sprite->texture = std::move(texture);
    return sprite;
  } catch (const nlohmann::json::exception& e) {
    Log::Error("Sprite '" + std::string(name) + "' in " + kManifest + " is malformed: " + e.what());
    return nullptr;
  }
}

const std::shared_ptr<Texture>& WhiteTexture() {
  static const std::shared_ptr<Texture> white = [] {
    auto texture = std::make_shared<Texture>();
    texture->name = "white";
    texture->filter = TextureFilter::Point;
    texture->wrap = TextureWrap::Clamp;
    Bitmap image;
    image.width = image.height = 1;
    image.pixels = {255, 255, 255, 255};
    texture->SetImage(std::move(image));
    return texture;
  }();
  return white;
}

}  // namespace engine
