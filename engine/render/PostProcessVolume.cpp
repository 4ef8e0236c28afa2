/*
 * Keeps a list of enabled volumes in the order they were enabled, and answers which one a world
 * draws with. OnEnable appends, OnDisable and the destructor remove, and ActiveIn searches from
 * the newest end. The effects list their settings for a FieldVisitor and report through Neutral
 * when those settings change nothing.
 */
#include "engine/render/PostProcessVolume.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {
namespace {

// One list for all worlds, holding pointers it does not own; each volume must leave it before it
// dies.
std::vector<PostProcessVolume*>& Enabled() {
  static std::vector<PostProcessVolume*> list;
  return list;
}

}  // namespace

void Bloom::Fields(FieldVisitor& f) {
  f("active", active);
  f("threshold", threshold);
  f("intensity", intensity);
  f("tint", tint);
}

// A black tint cancels the glow just as zero intensity does; threshold plays no part.
bool Bloom::Neutral() const { return intensity <= 0.0f || (tint.r <= 0.0f && tint.g <= 0.0f && tint.b <= 0.0f); }

void Vignette::Fields(FieldVisitor& f) {
  f("active", active);
  f("intensity", intensity);
  f("smoothness", smoothness);
  f("color", color);
}

bool Vignette::Neutral() const { return intensity <= 0.0f; }

void ColorAdjustments::Fields(FieldVisitor& f) {
  f("active", active);
  f("postExposure", postExposure);
  f("contrast", contrast);
  f("saturation", saturation);
  f("colorFilter", colorFilter);
}

// The comparisons are exact, so the tiniest setting counts as a change. The filter's alpha is
// ignored.
bool ColorAdjustments::Neutral() const {
  return postExposure == 0.0f && contrast == 0.0f && saturation == 0.0f && colorFilter.r == 1.0f &&
         colorFilter.g == 1.0f && colorFilter.b == 1.0f;
}

std::vector<PostProcessEffect*> PostProcessProfile::components() { return {&bloom, &vignette, &colorAdjustments}; }

std::vector<const PostProcessEffect*> PostProcessProfile::components() const {
  return {&bloom, &vignette, &colorAdjustments};
}

// Matches name() exactly, such as "Bloom", not the lower-case keys of PostProcessVolume::Fields.
// The pointer leads into this profile and lives no longer than it.
PostProcessEffect* PostProcessProfile::Find(std::string_view name) {
  for (PostProcessEffect* effect : components()) {
    if (effect->name() == name) return effect;
  }
  return nullptr;
}

PostProcessVolume* PostProcessVolume::ActiveIn(const World& world) {
  for (auto it = Enabled().rbegin(); it != Enabled().rend(); ++it) {
    if (&(*it)->gameObject().world() == &world) return *it;
  }
  return nullptr;
}

void PostProcessVolume::Fields(FieldVisitor& f) {
  f("bloom", profile.bloom);
  f("vignette", profile.vignette);
  f("colorAdjustments", profile.colorAdjustments);
}

void PostProcessVolume::OnEnable() {
  // Erasing first prevents duplicates and moves a volume enabled again to the end: A, B becomes B,
  // A when A is enabled once more.
  std::erase(Enabled(), this);
  Enabled().push_back(this);
}

void PostProcessVolume::OnDisable() { std::erase(Enabled(), this); }

// Covers a volume destroyed while still listed, which would leave ActiveIn a dangling pointer to
// follow.
PostProcessVolume::~PostProcessVolume() { std::erase(Enabled(), this); }

}  // namespace engine
