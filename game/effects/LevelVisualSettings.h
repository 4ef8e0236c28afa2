#pragma once
// LevelVisualSettings: one level theme, an asset read from content/themes/<name>.json. The
// changer applies it when a level has loaded: sky, shadow colour, main light, fog, water and
// the material of every object that asked for the theme's objects material.

#include <memory>

#include "engine/core/Field.h"
#include "engine/render/Color.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"

struct LevelVisualSettings {
  // Skybox
  std::shared_ptr<engine::Material> skyboxMaterial;  ///< none keeps the sky as it is
  engine::Color shadowColor{107.0f / 255.0f, 122.0f / 255.0f, 160.0f / 255.0f, 1.0f};
  // Light
  engine::Color lightColor{1.0f, 1.0f, 1.0f, 1.0f};
  float lightIntensity = 1.0f;
  // Fog
  bool enableFog = false;
  engine::Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
  engine::FogMode fogMode = engine::FogMode::Linear;  ///< kept in the record; the changer leaves the mode alone
  float fogDensity = 0.01f;
  float fogStartDistance = 0.0f;
  float fogEndDistance = 200.0f;
  // Other
  std::shared_ptr<engine::Material> waterMaterial;    ///< none keeps the water as it is
  std::shared_ptr<engine::Material> objectsMaterial;  ///< none leaves the receivers alone

  void Fields(engine::FieldVisitor& f) {
    f("skyboxMaterial", skyboxMaterial);
    f("shadowColor", shadowColor);
    f("lightColor", lightColor);
    f("lightIntensity", lightIntensity);
    f("enableFog", enableFog);
    f("fogColor", fogColor);
    f("fogMode", fogMode);
    f("fogDensity", fogDensity);
    f("fogStartDistance", fogStartDistance);
    f("fogEndDistance", fogEndDistance);
    f("waterMaterial", waterMaterial);
    f("objectsMaterial", objectsMaterial);
  }
};
