#pragma once
// VisualSettingChanger: applies a level theme each time a level scene has loaded. Themes go in
// authored order by level scene (1 takes the first), or at random. What a theme leaves out (no
// sky, no water material, no objects material, fog off) keeps the look the scene already has.

#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/render/Light.h"
#include "engine/render/Renderer.h"
#include "game/core/MonoSingleton.h"
#include "game/effects/LevelVisualSettings.h"

class GameC;

class VisualSettingChanger final : public MonoSingleton<VisualSettingChanger> {
 public:
  engine::Ref<engine::Light> directionalLight;
  engine::Ref<engine::MeshRenderer> waterMeshRenderer;
  bool randomSettings = false;
  std::vector<std::shared_ptr<LevelVisualSettings>> levelsVisualSettings;

  /// Raised with the objects material of every applied theme that has one.
  engine::Event<std::shared_ptr<engine::Material>> OnSettingsApply;

  void Start() override;
  void OnDestroy() override;
  void Fields(engine::FieldVisitor& f) override {
    f("directionalLight", directionalLight);
    f("waterMeshRenderer", waterMeshRenderer);
    f("randomSettings", randomSettings);
    f("levelsVisualSettings", levelsVisualSettings);
  }

 private:
  void SetVisualSettings(int sceneId);
  std::shared_ptr<LevelVisualSettings> GetSettings(int sceneId) const;

  engine::Ref<GameC> game;
};
