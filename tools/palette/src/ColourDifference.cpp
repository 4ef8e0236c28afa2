/*
 * Measures how different two sRGB colours look, optionally as seen with colour-blind vision.
 * Colours go from hex text to Rgb, through Simulate in linear light and back to sRGB, then through
 * ToLab into Ciede2000. ClosestPair runs that chain over a list and keeps the smallest difference.
 * The functions share no state beyond constant tables.
 */
#include "tools/palette/src/ColourDifference.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace palette {
namespace {

constexpr double kPi = 3.14159265358979323846;
double Radians(double degrees) { return degrees * kPi / 180.0; }
double Degrees(double radians) { return radians * 180.0 / kPi; }

double ToLinear(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }
double ToGamma(double c) {
  // Simulation can leave the sRGB range: pure red under kProtan gives a blue of -0.003882, which
  // becomes 0 here.
  c = std::clamp(c, 0.0, 1.0);
  return c <= 0.0031308 ? c * 12.92 : 1.055 * std::pow(c, 1.0 / 2.4) - 0.055;
}

// Cube root with a straight line near zero, where the root would be too steep. Black gives 4/29,
// so L comes to 116 * 4/29 - 16 = 0.
double LabF(double t) {
  constexpr double d = 6.0 / 29.0;
  return t > d * d * d ? std::cbrt(t) : t / (3.0 * d * d) + 4.0 / 29.0;
}

// Rows act on linear (r, g, b).
using Matrix = double[3][3];
// Each row of the three matrices sums to 1 within rounding, which keeps greys grey; edited values
// must keep that.
constexpr Matrix kProtan = {
    {0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}};
constexpr Matrix kDeutan = {
    {0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}};
constexpr Matrix kTritan = {
    {1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}};

// Hue in degrees from 0 up to 360; b = -1, a = 0 gives -90 and so 270. A neutral colour gets 0.
double Hue(double b, double a) {
  if (a == 0.0 && b == 0.0) return 0.0;
  const double h = Degrees(std::atan2(b, a));
  return h < 0.0 ? h + 360.0 : h;
}

}  // namespace

const char* VisionName(Vision vision) {
  switch (vision) {
    case Vision::Normal: return "normal";
    case Vision::Protan: return "protan";
    case Vision::Deutan: return "deutan";
    case Vision::Tritan: return "tritan";
  }
  return "?";
}

bool ParseHex(const std::string& text, Rgb& out) {
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
  if (!std::all_of(text.begin() + 1, text.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); })) {
    return false;
  }
  // In "#FF8000" channel 1 reads "80", giving 128 / 255. The digits are already checked, so stoi
  // cannot throw.
  auto channel = [&text](int i) { return std::stoi(text.substr(1 + 2 * i, 2), nullptr, 16) / 255.0; };
  out = {channel(0), channel(1), channel(2)};
  return true;
}

Lab ToLab(const Rgb& colour) {
  const double r = ToLinear(colour.r), g = ToLinear(colour.g), b = ToLinear(colour.b);
  // Dividing by the white point brings white to about 1 on each axis, hence a and b near 0; y
  // needs no division because its weights sum to 1.
  const double x = (0.4124564 * r + 0.3575761 * g + 0.1804375 * b) / 0.95047;
  const double y = 0.2126729 * r + 0.7151522 * g + 0.0721750 * b;
  const double z = (0.0193339 * r + 0.1191920 * g + 0.9503041 * b) / 1.08883;
  const double fx = LabF(x), fy = LabF(y), fz = LabF(z);
  return {116.0 * fy - 16.0, 500.0 * (fx - fy), 200.0 * (fy - fz)};
}

Rgb Simulate(const Rgb& colour, Vision vision) {
  if (vision == Vision::Normal) return colour;
  const Matrix& m = vision == Vision::Protan ? kProtan : vision == Vision::Deutan ? kDeutan : kTritan;
  const double in[3] = {ToLinear(colour.r), ToLinear(colour.g), ToLinear(colour.b)};
  double out[3];
  for (int row = 0; row < 3; ++row) out[row] = m[row][0] * in[0] + m[row][1] * in[1] + m[row][2] * in[2];
  return {ToGamma(out[0]), ToGamma(out[1]), ToGamma(out[2])};
}

double Ciede2000(const Lab& x, const Lab& y) {
  const double c1 = std::hypot(x.a, x.b), c2 = std::hypot(y.a, y.b);
  const double cMean7 = std::pow((c1 + c2) / 2.0, 7.0);
  // Close to 0.5 for greyish colours and to 0 for vivid ones, so only weak colours have their a
  // axis stretched, by up to 1.5.
  const double g = 0.5 * (1.0 - std::sqrt(cMean7 / (cMean7 + std::pow(25.0, 7.0))));
  const double a1 = (1.0 + g) * x.a, a2 = (1.0 + g) * y.a;
  const double cp1 = std::hypot(a1, x.b), cp2 = std::hypot(a2, y.b);
  const double hp1 = Hue(x.b, a1), hp2 = Hue(y.b, a2);

  const double dL = y.L - x.L;
  const double dC = cp2 - cp1;
  double dh = 0.0;
  if (cp1 * cp2 != 0.0) {
    dh = hp2 - hp1;
    // Takes the short way round the circle: from 350 to 10 is -340, which becomes 20.
    if (dh > 180.0) dh -= 360.0;
    if (dh < -180.0) dh += 360.0;
  }
  const double dH = 2.0 * std::sqrt(cp1 * cp2) * std::sin(Radians(dh / 2.0));

  const double lMean = (x.L + y.L) / 2.0;
  const double cpMean = (cp1 + cp2) / 2.0;
  // Stays a plain sum when either colour is neutral: the neutral hue is 0, so the sum is the other
  // colour's hue.
  double hMean = hp1 + hp2;
  if (cp1 * cp2 != 0.0) {
    if (std::abs(hp1 - hp2) <= 180.0) {
      hMean = (hp1 + hp2) / 2.0;
    } else {
      // Hues 350 and 20 average to (370 - 360) / 2 = 5, not 185 on the opposite side.
      hMean = hp1 + hp2 < 360.0 ? (hp1 + hp2 + 360.0) / 2.0 : (hp1 + hp2 - 360.0) / 2.0;
    }
  }
  const double t = 1.0 - 0.17 * std::cos(Radians(hMean - 30.0)) + 0.24 * std::cos(Radians(2.0 * hMean)) +
                   0.32 * std::cos(Radians(3.0 * hMean + 6.0)) - 0.20 * std::cos(Radians(4.0 * hMean - 63.0));
  // Peaks at 30 for hue 275 and fades quickly on both sides, so the rotation term rt matters only
  // for blues.
  const double dTheta = 30.0 * std::exp(-std::pow((hMean - 275.0) / 25.0, 2.0));
  const double cpMean7 = std::pow(cpMean, 7.0);
  const double rc = 2.0 * std::sqrt(cpMean7 / (cpMean7 + std::pow(25.0, 7.0)));
  const double l50 = (lMean - 50.0) * (lMean - 50.0);
  const double sl = 1.0 + 0.015 * l50 / std::sqrt(20.0 + l50);
  const double sc = 1.0 + 0.045 * cpMean;
  const double sh = 1.0 + 0.015 * cpMean * t;
  const double rt = -std::sin(Radians(2.0 * dTheta)) * rc;
  const double lt = dL / sl, ct = dC / sc, ht = dH / sh;
  return std::sqrt(lt * lt + ct * ct + ht * ht + rt * ct * ht);
}

PairDifference ClosestPair(const std::vector<Rgb>& colours, Vision vision) {
  std::vector<Lab> seen;
  for (const Rgb& c : colours) seen.push_back(ToLab(Simulate(c, vision)));
  // With fewer than two colours this comes back unchanged: indices 0 and 0, difference infinity.
  PairDifference closest{0, 0, std::numeric_limits<double>::infinity()};
  for (std::size_t i = 0; i < seen.size(); ++i) {
    for (std::size_t j = i + 1; j < seen.size(); ++j) {
      const double d = Ciede2000(seen[i], seen[j]);
      if (d < closest.difference) closest = {i, j, d};
    }
  }
  return closest;
}

}  // namespace palette
