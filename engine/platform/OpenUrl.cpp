/*
 * Checks a web address, then passes it to SDL; a refusal or a failure is logged and gives false.
 */
#include "engine/platform/OpenUrl.h"

#include <string>

#include <SDL.h>

#include "engine/core/Log.h"

namespace engine {

bool IsWebUrl(std::string_view url) {
  const bool web = url.starts_with("https://") || url.starts_with("http://");
  if (!web || url.size() <= std::string_view("https://").size()) return false;
  for (const char c : url) {
    // Without the cast, UTF-8 bytes above 0x7f would be negative where char is signed and be
    // refused as control characters.
    if (static_cast<unsigned char>(c) <= ' ' || c == 0x7f) return false;
  }
  return true;
}

bool OpenUrl(std::string_view url) {
  if (!IsWebUrl(url)) {
    Log::Error("Not opening '" + std::string(url) + "': only http and https addresses are opened");
    return false;
  }
  if (SDL_OpenURL(std::string(url).c_str()) != 0) {
    Log::Warning("Could not open '" + std::string(url) + "': " + SDL_GetError());
    return false;
  }
  return true;
}

}  // namespace engine
