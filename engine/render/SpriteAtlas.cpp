#include "engine/render/SpriteAtlas.h"

#include <algorithm>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/render/Bitmap.h"
#include "engine/render/ShelfPacker.h"
#include "engine/render/SpriteAsset.h"
#include "engine/render/Texture.h"
#include "engine/scene/Content.h"

namespace engine {
namespace {

constexpr const char* kManifest = "sprites/sprites.json";

std::shared_ptr<Texture> PageTexture(std::string name, Bitmap image) {
  auto texture = std::make_shared<Texture>();
  texture->name = std::move(name);
  texture->wrap = TextureWrap::Clamp;
  texture->SetImage(std::move(image));
  return texture;
}

/// Copies the sprite onto the page at `at`, its edge pixels repeated into the gutter around it.
void CopyExtruded(const Bitmap& sprite, Bitmap& page, glm::ivec2 at, int gutter) {
  const int x0 = std::max(at.x - gutter, 0), x1 = std::min(at.x + sprite.width + gutter, page.width);
  const int y0 = std::max(at.y - gutter, 0), y1 = std::min(at.y + sprite.height + gutter, page.height);
  for (int y = y0; y < y1; ++y) {
    const int sy = std::clamp(y - at.y, 0, sprite.height - 1);
    for (int x = x0; x < x1; ++x) {
      const int sx = std::clamp(x - at.x, 0, sprite.width - 1);
      const std::size_t from = (static_cast<std::size_t>(sy) * sprite.width + sx) * 4;
      const std::size_t to = (static_cast<std::size_t>(y) * page.width + x) * 4;
      std::copy_n(&sprite.pixels[from], 4, &page.pixels[to]);
    }
  }
}

}  // namespace

std::shared_ptr<SpriteAsset> SpriteAtlas::Find(std::string_view name) {
  if (!built_) Build();
  if (const auto found = sprites_.find(name); found != sprites_.end()) return found->second;
  if (const auto problem = problems_.find(name); problem != problems_.end()) {
    Log::Error(problem->second);
  } else {
    Log::Error("Sprite '" + std::string(name) + "' is not listed in " + kManifest);
  }
  return nullptr;
}

void SpriteAtlas::Build() {
  built_ = true;
  nlohmann::ordered_json manifest;
  if (!Content::ReadJson(kManifest, manifest)) return;
  const auto entries = manifest.find("sprites");
  if (entries == manifest.end() || !entries->is_object()) {
    Log::Error(std::string(kManifest) + " has no \"sprites\" object");
    return;
  }
  std::vector<std::shared_ptr<SpriteAsset>> sprites;
  std::vector<Bitmap> images;
  for (const auto& [name, entry] : entries->items()) {
    try {
      const std::string file = entry.at("file").get<std::string>();
      const std::optional<std::filesystem::path> path = Content::PathOf("sprites/" + file);
      std::optional<Bitmap> image = path ? Bitmap::Load(path->string()) : std::nullopt;
      if (!image || image->width <= 0 || image->height <= 0) {
        problems_[name] = "Sprite '" + name + "': its file " + file + " cannot be read";
        continue;
      }
      auto sprite = std::make_shared<SpriteAsset>();
      sprite->name = name;
      sprite->size = {static_cast<float>(image->width), static_cast<float>(image->height)};
      if (const auto border = entry.find("border"); border != entry.end()) {
        sprite->border = {border->value("left", 0.0f), border->value("bottom", 0.0f), border->value("right", 0.0f),
                          border->value("top", 0.0f)};
      }
      if (const auto pivot = entry.find("pivot"); pivot != entry.end()) {
        sprite->pivot = {pivot->at(0).get<float>(), pivot->at(1).get<float>()};
      }
      sprites.push_back(std::move(sprite));
      images.push_back(std::move(*image));
    } catch (const nlohmann::json::exception& e) {
      problems_[name] = "Sprite '" + name + "' in " + kManifest + " is malformed: " + e.what();
    }
  }

  std::vector<glm::ivec2> sizes;
  for (const Bitmap& image : images) sizes.emplace_back(image.width, image.height);
  const ShelfPacking packing = PackShelves(sizes, kMaxPageSide, kPadding);
  std::vector<Bitmap> pages(packing.pageSizes.size());
  for (std::size_t p = 0; p < pages.size(); ++p) {
    pages[p].width = packing.pageSizes[p].x;
    pages[p].height = packing.pageSizes[p].y;
    pages[p].pixels.assign(static_cast<std::size_t>(pages[p].width) * pages[p].height * 4, 0);
  }
  for (std::size_t i = 0; i < images.size(); ++i) {
    const ShelfPlacement& at = packing.placements[i];
    CopyExtruded(images[i], pages[static_cast<std::size_t>(at.page)], at.position, kPadding);
  }
  for (std::size_t p = 0; p < pages.size(); ++p) {
    pages_.push_back(PageTexture("sprite atlas page " + std::to_string(p), std::move(pages[p])));
  }
  for (std::size_t i = 0; i < sprites.size(); ++i) {
    const ShelfPlacement& at = packing.placements[i];
    SpriteAsset& sprite = *sprites[i];
    const glm::vec2 page = packing.pageSizes[static_cast<std::size_t>(at.page)];
    sprite.texture = pages_[static_cast<std::size_t>(at.page)];
    sprite.uvMin = glm::vec2(at.position) / page;
    sprite.uvMax = (glm::vec2(at.position) + sprite.size) / page;
    sprites_[sprite.name] = std::move(sprites[i]);
  }
}

}  // namespace engine
