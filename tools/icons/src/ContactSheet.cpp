#include "tools/icons/src/ContactSheet.h"

#include <array>
#include <cstdint>

namespace icons {
namespace {

constexpr int kLarge = 128;  // a 256 sprite at half size, as on a 1080 x 1920 screen
constexpr int kSmall = 48;   // about the size of a HUD icon on a 540 x 960 screen
constexpr int kPad = 12;
constexpr int kColumns = 8;
constexpr int kCell = kLarge + kSmall + 3 * kPad;
constexpr int kCellHeight = kLarge + 2 * kPad;
struct Backdrop {
  std::uint32_t background;
  std::uint32_t tint;  // what the UI would tint white sprites with on this background
};
constexpr std::array<Backdrop, 2> kBackdrops = {{{0x23263A, 0xFFFFFF}, {0xE9ECF2, 0x3A4060}}};

void FillRect(Image& image, int x0, int y0, int w, int h, std::uint32_t rgb) {
  for (int y = y0; y < y0 + h; ++y) {
    for (int x = x0; x < x0 + w; ++x) {
      std::uint8_t* p = image.At(x, y);
      p[0] = static_cast<std::uint8_t>(rgb >> 16);
      p[1] = static_cast<std::uint8_t>(rgb >> 8);
      p[2] = static_cast<std::uint8_t>(rgb);
      p[3] = 255;
    }
  }
}

// The sprite with its colour multiplied by tint, as a UI image with a colour shows it.
Image Tinted(Image image, std::uint32_t tint) {
  const std::uint8_t channels[3] = {static_cast<std::uint8_t>(tint >> 16), static_cast<std::uint8_t>(tint >> 8),
                                    static_cast<std::uint8_t>(tint)};
  for (std::size_t i = 0; i < image.rgba.size(); i += 4) {
    for (int c = 0; c < 3; ++c) image.rgba[i + c] = static_cast<std::uint8_t>(image.rgba[i + c] * channels[c] / 255);
  }
  return image;
}

}  // namespace

Image ContactSheet(const std::vector<RenderedSprite>& sprites) {
  const int rowsPerBackground = (static_cast<int>(sprites.size()) + kColumns - 1) / kColumns;
  const int blockHeight = rowsPerBackground * kCellHeight;
  Image sheet = Image::Blank(kColumns * kCell, blockHeight * static_cast<int>(kBackdrops.size()));
  for (std::size_t b = 0; b < kBackdrops.size(); ++b) {
    const int top = static_cast<int>(b) * blockHeight;
    FillRect(sheet, 0, top, sheet.width, blockHeight, kBackdrops[b].background);
    for (std::size_t i = 0; i < sprites.size(); ++i) {
      const Image& image = sprites[i].image;
      const Image shown = sprites[i].def->tintable ? Tinted(image, kBackdrops[b].tint) : image;
      const int x = static_cast<int>(i) % kColumns * kCell + kPad;
      const int y = top + static_cast<int>(i) / kColumns * kCellHeight + kPad;
      Blit(sheet, Resample(shown, kLarge, kLarge), x, y);
      Blit(sheet, Resample(shown, kSmall, kSmall), x + kLarge + kPad, y + kLarge - kSmall);
    }
  }
  return sheet;
}

Image Preview(const RenderedSprite& sprite) {
  Image preview = Image::Blank(sprite.image.width, sprite.image.height);
  FillRect(preview, 0, 0, preview.width, preview.height, kBackdrops[0].background);
  Blit(preview, sprite.image, 0, 0);
  return preview;
}

}  // namespace icons
