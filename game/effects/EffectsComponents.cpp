/*
 * Connects the effects types to the engine's content system. Components are registered under a
 * string name, and level themes, which are plain data and not components, get a loader function
 * that builds one from a JSON file.
 */
#include "game/effects/EffectsComponents.h"

#include "engine/core/Assets.h"
#include "engine/core/ComponentType.h"
#include "engine/scene/Content.h"
#include "engine/scene/FieldReader.h"
#include "game/effects/AutoDestroy.h"
#include "game/effects/CoinsAnimator.h"
#include "game/effects/LevelVisualSettings.h"
#include "game/effects/ObjectRotateControl.h"
#include "game/effects/PoolGenerator.h"
#include "game/effects/RecieveMaterialFromVisualSettings.h"
#include "game/effects/UIRoation.h"
#include "game/effects/UnparentEmojiRenderCamera.h"
#include "game/effects/VisualSettingChanger.h"

namespace {

// A name such as "desert" reads themes/desert.json. If the file can't be read the result is null,
// so callers must check it. The theme is constructed with the defaults of its struct before the
// fields are read into it.
std::shared_ptr<LevelVisualSettings> LoadTheme(std::string_view name) {
  const std::string file = "themes/" + std::string(name) + ".json";
  nlohmann::ordered_json json;
  if (!engine::Content::ReadJson(file, json)) return nullptr;
  auto theme = std::make_shared<LevelVisualSettings>();
  engine::ReadAssetFields(*theme, json, file);
  return theme;
}

}  // namespace

void RegisterEffectsComponents() {
  // Content refers to components by these strings, so the spelling, "UIRoation" included, has to
  // stay in step with the content even if a class is renamed.
  engine::ComponentRegistry::Register<UIRoation>("UIRoation");
  engine::ComponentRegistry::Register<ObjectRotateControl>("ObjectRotateControl");
  engine::ComponentRegistry::Register<UnparentEmojiRenderCamera>("UnparentEmojiRenderCamera");
  engine::ComponentRegistry::Register<AutoDestroy>("AutoDestroy");
  engine::ComponentRegistry::Register<PoolManager>("PoolManager");
  engine::ComponentRegistry::Register<PoolObject>("PoolObject");
  engine::ComponentRegistry::Register<PoolGenerator>("PoolGenerator");
  engine::ComponentRegistry::Register<CoinsAnimator>("CoinsAnimator");
  engine::ComponentRegistry::Register<VisualSettingChanger>("VisualSettingChanger");
  engine::ComponentRegistry::Register<RecieveMaterialFromVisualSettings>("RecieveMaterialFromVisualSettings");
  engine::Assets::RegisterLoader<LevelVisualSettings>(&LoadTheme);
}
