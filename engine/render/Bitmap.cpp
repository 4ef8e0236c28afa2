/*
 * Converts between image files, whose rows run from the top, and memory, whose rows run from the
 * bottom, by flipping on both reading and writing. Decode does the reading and hands back its
 * error, while Load only adds the logging. Average goes through Pixel for each sample, so both
 * return colours in the same 0…1 range.
 */
#include "engine/render/Bitmap.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <stb_image.h>
#include <stb_image_write.h>

#include "engine/core/Log.h"

namespace engine {

Color Bitmap::Pixel(int x, int y) const {
  // An empty image has no pixel to clamp to: the upper bound would be -1, below the lower one,
  // which std::clamp does not allow.
  if (width <= 0 || height <= 0) return Color(0.0f);
  x = std::clamp(x, 0, width - 1);
  y = std::clamp(y, 0, height - 1);
  // In an image 4 pixels wide, pixel (1, 2) starts at byte (2 * 4 + 1) * 4 = 36.
  const std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * width + x) * 4];
  return Color(p[0], p[1], p[2], p[3]) / 255.0f;
}

Color Bitmap::Average(int x0, int y0, int x1, int y1) const {
  // The limits are width and height, not one less, because the end is exclusive. With a width of
  // 4, columns 2 to 9 become 2 to 4 and cover columns 2 and 3.
  x0 = std::clamp(x0, 0, width);
  x1 = std::clamp(x1, 0, width);
  y0 = std::clamp(y0, 0, height);
  y1 = std::clamp(y1, 0, height);
  Color sum(0.0f);
  int count = 0;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      sum += Pixel(x, y);
      ++count;
    }
  }
  // A range that is empty, reversed or wholly outside counts no pixels and gives transparent black
  // instead of dividing by zero.
  return count > 0 ? sum / static_cast<float>(count) : Color(0.0f);
}

bool Bitmap::SavePng(const std::string& path) const {
  if (width <= 0 || height <= 0 || pixels.size() != static_cast<std::size_t>(width) * height * 4) {
    Log::Error("Cannot write " + path + ": the image is empty");
    return false;
  }
  // Writing from the last row with a negative stride puts the top row first.
  const int stride = width * 4;
  const std::uint8_t* lastRow = pixels.data() + static_cast<std::size_t>(height - 1) * stride;
  // Cleared first so that an earlier, unrelated failure is not reported as the reason for this
  // one.
  errno = 0;
  if (!stbi_write_png(path.c_str(), width, height, 4, lastRow, -stride)) {
    // The writer opens the file with fopen, which leaves the reason in errno.
    Log::Error("Cannot write the image " + path + (errno ? std::string(": ") + std::strerror(errno) : ""));
    return false;
  }
  return true;
}

std::optional<Bitmap> Bitmap::Load(const std::string& path) {
  std::string error;
  std::optional<Bitmap> image = Decode(path, &error);
  if (!image) Log::Error(error);
  return image;
}

std::optional<Bitmap> Bitmap::Decode(const std::string& path, std::string* error) {
  int w = 0;
  int h = 0;
  int channels = 0;
  // The last argument makes stb_image deliver four bytes per pixel whatever the file holds;
  // channels receives the file's own count and is not needed.
  stbi_uc* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
  if (!data) {
    if (error) *error = "Cannot read the image " + path + ": " + stbi_failure_reason();
    return std::nullopt;
  }
  Bitmap image;
  image.width = w;
  image.height = h;
  image.pixels.resize(static_cast<std::size_t>(w) * h * 4);
  const std::size_t stride = static_cast<std::size_t>(w) * 4;
  for (int y = 0; y < h; ++y) {
    // With 3 rows, file row 0 lands in memory row 2 and file row 2 in row 0.
    std::memcpy(&image.pixels[static_cast<std::size_t>(h - 1 - y) * stride], data + y * stride, stride);
  }
  stbi_image_free(data);
  return image;
}

}  // namespace engine
