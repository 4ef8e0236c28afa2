#pragma once
// Bitmap: 8-bit RGBA pixels in memory, rows from the bottom up (as OpenGL reads and samples
// them), so Pixel(x, y) uses screen coordinates: origin bottom left, y up.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/Color.h"

namespace engine {

struct Bitmap {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  ///< width * height * 4 bytes, bottom row first

  /// The pixel at (x, y) as a colour in 0…1; coordinates are clamped into the image.
  Color Pixel(int x, int y) const;
  /// The mean colour of the pixels in [x0, x1) × [y0, y1), clamped into the image.
  Color Average(int x0, int y0, int x1, int y1) const;
  /// Writes a PNG (top row first, as image files are); false, with an error, when it cannot.
  bool SavePng(const std::string& path) const;
  /// Reads any format stb_image knows; nothing, with an error, when the file cannot be read.
  static std::optional<Bitmap> Load(const std::string& path);
  /// Load without the log line, for any thread: the reason goes to *error.
  static std::optional<Bitmap> Decode(const std::string& path, std::string* error);
};

}  // namespace engine
