/*
 * Turns an image into PNG bytes in memory and, as a separate step, writes bytes to disk.
 */
#include "tools/icons/src/Png.h"

#include <fstream>
#include <iostream>

#include <stb_image_write.h>

namespace icons {

std::vector<std::uint8_t> EncodePng(const Image& image) {
  std::vector<std::uint8_t> bytes;
  // The lambda captures nothing so that it converts to the plain function pointer stb needs; the
  // vector travels through context instead.
  auto append = [](void* context, void* data, int size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    const auto* begin = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), begin, begin + size);
  };
  stbi_write_png_to_func(append, &bytes, image.width, image.height, 4, image.rgba.data(), image.width * 4);
  return bytes;
}

bool WriteFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes the buffer, so the check below also catches late write errors, along with a
  // failed open or write.
  out.close();
  if (!out) {
    std::cerr << "icon_generator: cannot write " << path.string() << "\n";
    return false;
  }
  return true;
}

}  // namespace icons
