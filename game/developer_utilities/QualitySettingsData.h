#pragma once
// QualitySettingsData: one rendering-quality preset of the automatic quality choice.

#include <memory>

#include "engine/core/Field.h"
#include "engine/render/Material.h"

namespace Vellum::DeveloperUtilities {

struct QualitySettingsData {
  float renderScale = 1.0f;
  bool showShadows = true;                          ///< soft shadows on the light, or none
  std::shared_ptr<engine::Material> waterMaterial;  ///< none keeps the water as it is
  bool enablePostProcessing = true;

  void Fields(engine::FieldVisitor& f) {
    f("renderScale", renderScale);
    f("showShadows", showShadows);
    f("waterMaterial", waterMaterial);
    f("enablePostProcessing", enablePostProcessing);
  }
};

}  // namespace Vellum::DeveloperUtilities
