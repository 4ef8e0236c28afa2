#pragma once
// Colour differences as players see them: sRGB colours to CIELAB, the CIEDE2000 difference, and
// the colours a protan, deutan or tritan viewer sees (full-strength dichromacy, after Machado,
// Oliveira and Fernandes 2009, applied to linear RGB).

#include <string>
#include <vector>

namespace palette {

struct Rgb {
  double r = 0, g = 0, b = 0;  ///< sRGB, 0…1
};
struct Lab {
  double L = 0, a = 0, b = 0;
};

enum class Vision { Normal, Protan, Deutan, Tritan };
const char* VisionName(Vision vision);

/// "#RRGGBB" or "#RRGGBBAA" (alpha ignored); false when it is neither.
bool ParseHex(const std::string& text, Rgb& out);
Lab ToLab(const Rgb& colour);
/// The colour as a viewer with that vision sees it.
Rgb Simulate(const Rgb& colour, Vision vision);
double Ciede2000(const Lab& x, const Lab& y);

struct PairDifference {
  std::size_t first = 0, second = 0;
  double difference = 0;
};
/// The closest pair of the colours under that vision (needs at least two colours).
PairDifference ClosestPair(const std::vector<Rgb>& colours, Vision vision);

}  // namespace palette
