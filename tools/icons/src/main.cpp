// icon_generator: draws the game's sprites into a folder, with sprites.json beside them.
//   icon_generator OUT_DIR [--sheet FILE] [--preview DIR]
// --sheet writes a contact sheet of the set; --preview writes each sprite at full size on a dark
// background, for a close look.

#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "tools/icons/src/ContactSheet.h"
#include "tools/icons/src/Manifest.h"
#include "tools/icons/src/Png.h"

namespace {

int Usage() {
  std::cerr << "usage: icon_generator OUT_DIR [--sheet FILE] [--preview DIR]\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::filesystem::path outDir;
  std::filesystem::path sheetPath;
  std::filesystem::path previewDir;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--sheet" && i + 1 < argc) {
      sheetPath = argv[++i];
    } else if (arg == "--preview" && i + 1 < argc) {
      previewDir = argv[++i];
    } else if (!arg.empty() && arg[0] != '-' && outDir.empty()) {
      outDir = arg;
    } else {
      return Usage();
    }
  }
  if (outDir.empty()) return Usage();

  for (const std::filesystem::path& dir : {outDir, previewDir}) {
    std::error_code error;
    if (!dir.empty()) std::filesystem::create_directories(dir, error);
    if (error) {
      std::cerr << "icon_generator: cannot create " << dir.string() << ": " << error.message() << "\n";
      return 1;
    }
  }

  std::vector<icons::RenderedSprite> sprites;
  bool ok = true;
  for (const icons::SpriteDef& def : icons::Sprites()) {
    sprites.push_back(icons::Render(def));
    ok = icons::WriteFile(outDir / (def.name + ".png"), icons::EncodePng(sprites.back().image)) && ok;
    if (!previewDir.empty()) {
      ok = icons::WriteFile(previewDir / (def.name + ".png"), icons::EncodePng(icons::Preview(sprites.back()))) && ok;
    }
  }
  const std::string manifest = icons::Manifest(sprites).dump(2) + "\n";
  ok = icons::WriteFile(outDir / "sprites.json", std::vector<std::uint8_t>(manifest.begin(), manifest.end())) && ok;
  if (!sheetPath.empty()) ok = icons::WriteFile(sheetPath, icons::EncodePng(icons::ContactSheet(sprites))) && ok;
  if (ok) std::cout << "icon_generator: wrote " << sprites.size() << " sprites to " << outDir.string() << "\n";
  return ok ? 0 : 1;
}
