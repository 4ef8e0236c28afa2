// rope_palette: how far apart the rope colours are, for every vision, in CIEDE2000.
//   rope_palette [content dir] [--against #RRGGBB ...]
// prints the closest pair per vision and each colour's distance to the given backgrounds.

#include <cstdio>
#include <string>
#include <vector>

#include "tools/palette/src/RopePalette.h"

int main(int argc, char** argv) {
  std::string content = "content";
  std::vector<palette::Rgb> backgrounds;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // Each flag takes one colour, so several backgrounds need the flag repeated.
    if (arg == "--against" && i + 1 < argc) {
      palette::Rgb rgb;
      if (palette::ParseHex(argv[++i], rgb)) backgrounds.push_back(rgb);
    } else {
      content = arg;
    }
  }
  std::vector<std::string> problems;
  const auto colours = palette::LoadRopeColours(content, problems);
  // Skipped files are only reported; the run goes on with the colours that did load.
  for (const auto& p : problems) std::fprintf(stderr, "%s\n", p.c_str());
  // ClosestPair needs two colours for its indices to name a real pair, and they are used to look
  // up names below.
  if (colours.size() < 2) {
    std::fprintf(stderr, "fewer than two rope colours under %s/materials\n", content.c_str());
    return 1;
  }
  // Keeps the order of colours, so an index from ClosestPair fits both lists.
  std::vector<palette::Rgb> rgb;
  for (const auto& c : colours) rgb.push_back(c.colour);
  std::printf("%zu rope colours\n", colours.size());
  for (auto vision :
       {palette::Vision::Normal, palette::Vision::Protan, palette::Vision::Deutan, palette::Vision::Tritan}) {
    const auto closest = palette::ClosestPair(rgb, vision);
    std::printf("%-7s closest pair %-12s %-12s dE2000 %6.2f\n", palette::VisionName(vision),
                colours[closest.first].name.c_str(), colours[closest.second].name.c_str(), closest.difference);
    for (const auto& bg : backgrounds) {
      double nearest = 1e9;
      std::string who;
      // The background goes through the same simulation as the ropes, so both sides are compared
      // as that viewer sees them.
      const auto bgLab = palette::ToLab(palette::Simulate(bg, vision));
      for (const auto& c : colours) {
        const double d = palette::Ciede2000(palette::ToLab(palette::Simulate(c.colour, vision)), bgLab);
        // Strictly less, so on a tie the colour whose file name sorts first is kept.
        if (d < nearest) nearest = d, who = c.name;
      }
      std::printf("        nearest to background: %-12s dE2000 %6.2f\n", who.c_str(), nearest);
    }
  }
  return 0;
}
