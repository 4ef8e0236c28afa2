/*
 * Builds the atlas on the first Find and answers later ones from two maps: finished sprites, and
 * the error text of entries that failed. Build reads the manifest, decodes the images on several
 * threads, packs their sizes, copies the pixels onto pages and last gives each sprite its page
 * texture and coordinates. Decoding is the only threaded step; the maps and pages are filled by
 * the calling thread alone.
 */
#include "engine/render/SpriteAtlas.h"

#include <algorithm>
#include <atomic>
#include <functional>
#include <optional>
#include <thread>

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
  // Clamping keeps filtering at a page's border from blending in the opposite side.
  texture->wrap = TextureWrap::Clamp;
  texture->SetImage(std::move(image));
  return texture;
}

/// Copies the sprite onto the page at `at`, its edge pixels repeated into the gutter around it.
void CopyExtruded(const Bitmap& sprite, Bitmap& page, glm::ivec2 at, int gutter) {
  // The gutter is clipped to the page, because an oversized sprite gets a page of exactly its own
  // size with no room around it.
  const int x0 = std::max(at.x - gutter, 0), x1 = std::min(at.x + sprite.width + gutter, page.width);
  const int y0 = std::max(at.y - gutter, 0), y1 = std::min(at.y + sprite.height + gutter, page.height);
  for (int y = y0; y < y1; ++y) {
    // Outside the sprite the clamp picks the nearest edge row. With at.y = 8, height 10 and gutter
    // 8, page rows 0 to 7 copy sprite row 0 and rows 18 to 25 copy row 9.
    const int sy = std::clamp(y - at.y, 0, sprite.height - 1);
    for (int x = x0; x < x1; ++x) {
      const int sx = std::clamp(x - at.x, 0, sprite.width - 1);
      const std::size_t from = (static_cast<std::size_t>(sy) * sprite.width + sx) * 4;
      const std::size_t to = (static_cast<std::size_t>(y) * page.width + x) * 4;
      std::copy_n(&sprite.pixels[from], 4, &page.pixels[to]);
    }
  }
}

// Runs work(0 … count-1) on a few threads; returns when all are done.
void DecodeSideBySide(std::size_t count, const std::function<void(std::size_t)>& work) {
  std::atomic<std::size_t> next{0};
  auto worker = [&] {
    // The atomic increment gives each index to one thread only, so work can write to its own
    // element without a lock.
    for (std::size_t i = next++; i < count; i = next++) work(i);
  };
  // The calling thread counts as one of the four at most, so helpers start at 1.
  // hardware_concurrency may return 0, which the inner max turns into 1.
  const std::size_t threads = std::min<std::size_t>({4, std::max(1u, std::thread::hardware_concurrency()), count});
  std::vector<std::thread> helpers;
  for (std::size_t t = 1; t < threads; ++t) helpers.emplace_back(worker);
  worker();
  for (std::thread& helper : helpers) helper.join();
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
  // Set before anything can fail, so a missing or bad manifest is not read again on each Find;
  // names are then reported as not listed.
  built_ = true;
  nlohmann::ordered_json manifest;
  if (!Content::ReadJson(kManifest, manifest)) return;
  const auto entries = manifest.find("sprites");
  if (entries == manifest.end() || !entries->is_object()) {
    Log::Error(std::string(kManifest) + " has no \"sprites\" object");
    return;
  }
  // The entries first, then their images decoded side by side: decoding is most of the atlas's
  // cost, and the atlas is wanted while the first frame is being made.
  struct Entry {
    std::shared_ptr<SpriteAsset> sprite;
    std::string file;
    std::optional<std::filesystem::path> path;  ///< found here: a bad one is logged on this thread
    std::optional<Bitmap> image;
    std::string error;
  };
  std::vector<Entry> listed;
  for (const auto& [name, entry] : entries->items()) {
    try {
      Entry one;
      one.file = entry.at("file").get<std::string>();
      one.path = Content::PathOf("sprites/" + one.file);
      one.sprite = std::make_shared<SpriteAsset>();
      one.sprite->name = name;
      if (const auto border = entry.find("border"); border != entry.end()) {
        one.sprite->border = {border->value("left", 0.0f), border->value("bottom", 0.0f), border->value("right", 0.0f),
                              border->value("top", 0.0f)};
      }
      if (const auto pivot = entry.find("pivot"); pivot != entry.end()) {
        one.sprite->pivot = {pivot->at(0).get<float>(), pivot->at(1).get<float>()};
      }
      listed.push_back(std::move(one));
    } catch (const nlohmann::json::exception& e) {
      // Only this entry is lost. Its message is kept for Find, which logs it whenever the name is
      // asked for.
      problems_[name] = "Sprite '" + name + "' in " + kManifest + " is malformed: " + e.what();
    }
  }
  DecodeSideBySide(listed.size(), [&listed](std::size_t i) {
    Entry& e = listed[i];
    if (e.path) e.image = Bitmap::Decode(e.path->string(), &e.error);
  });
  std::vector<std::shared_ptr<SpriteAsset>> sprites;
  std::vector<Bitmap> images;
  for (Entry& e : listed) {
    if (!e.error.empty()) Log::Error(e.error);
    // An entry without a path was never decoded, so it has no image and no error text, and ends up
    // here as well.
    if (!e.image || e.image->width <= 0 || e.image->height <= 0) {
      problems_[e.sprite->name] = "Sprite '" + e.sprite->name + "': its file " + e.file + " cannot be read";
      continue;
    }
    e.sprite->size = {static_cast<float>(e.image->width), static_cast<float>(e.image->height)};
    // sprites and images grow together, so one index stands for the same sprite in both, in sizes
    // and in packing.placements.
    sprites.push_back(std::move(e.sprite));
    images.push_back(std::move(*e.image));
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
    // The coordinates leave the gutter out: a sprite 100 pixels wide at x = 8 on a page 512 wide
    // runs from 8/512 to 108/512.
    sprite.uvMax = (glm::vec2(at.position) + sprite.size) / page;
    // The move hands over ownership, not the asset itself, so the reference sprite stays valid
    // while its name serves as the key.
    sprites_[sprite.name] = std::move(sprites[i]);
  }
}

}  // namespace engine
