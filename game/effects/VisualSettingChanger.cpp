/*
 * Turns each level load reported by GameC into one theme: GetSettings picks it by scene id or at
 * random, and SetVisualSettings writes it to the current render settings, the light and the water,
 * then passes the objects material to subscribers. With no GameC at Start, loads go unheard.
 */
#include "game/effects/VisualSettingChanger.h"

#include "engine/core/Random.h"
#include "engine/render/RenderSettings.h"
#include "game/core/GameC.h"

void VisualSettingChanger::Start() {
  game = GameC::Instance();
  if (game) game->OnLevelLoaded.Subscribe(this, &VisualSettingChanger::SetVisualSettings);
}

void VisualSettingChanger::OnDestroy() {
  if (game) game->OnLevelLoaded.Unsubscribe(this, &VisualSettingChanger::SetVisualSettings);
}

std::shared_ptr<LevelVisualSettings> VisualSettingChanger::GetSettings(int sceneId) const {
  const int n = static_cast<int>(levelsVisualSettings.size());
  // An empty list ends here, before n serves as a divisor.
  if (n == 0) return nullptr;
  if (randomSettings) return levelsVisualSettings[static_cast<std::size_t>(engine::Random::Range(0, n))];
  // With three themes, scene 4 gives 3 % 3 = 0, the first again. Scene 0 gives -1 % 3 = -1, which
  // the added n turns into 2, the last.
  const int index = ((sceneId - 1) % n + n) % n;  // a scene id below 1 still lands in the list
  return levelsVisualSettings[static_cast<std::size_t>(index)];
}

void VisualSettingChanger::SetVisualSettings(int sceneId) {
  const std::shared_ptr<LevelVisualSettings> theme = GetSettings(sceneId);
  if (!theme) return;
  engine::RenderSettings& render = engine::RenderSettings::current();
  if (theme->skyboxMaterial) render.skybox = theme->skyboxMaterial;
  render.subtractiveShadowColor = theme->shadowColor;
  render.fog = theme->enableFog;
  if (theme->enableFog) {
    render.fogColor = theme->fogColor;
    render.fogDensity = theme->fogDensity;
    render.fogStartDistance = theme->fogStartDistance;
    render.fogEndDistance = theme->fogEndDistance;
  }
  if (directionalLight) {
    directionalLight->color = theme->lightColor;
    directionalLight->intensity = theme->lightIntensity;
  }
  if (theme->waterMaterial && waterMeshRenderer) waterMeshRenderer->material = theme->waterMaterial;
  if (theme->objectsMaterial) OnSettingsApply.Invoke(theme->objectsMaterial);
}
