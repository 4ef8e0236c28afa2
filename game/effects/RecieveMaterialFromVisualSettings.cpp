/*
 * Hands each material announced by VisualSettingChanger to one mesh renderer, from Start until
 * OnDestroy.
 */
#include "game/effects/RecieveMaterialFromVisualSettings.h"

#include "game/effects/VisualSettingChanger.h"

void RecieveMaterialFromVisualSettings::Awake() {
  // A renderer already set is kept; the lookup only fills an empty one.
  if (!meshRenderer) meshRenderer = GetComponent<engine::MeshRenderer>();
}

void RecieveMaterialFromVisualSettings::Start() {
  changer = VisualSettingChanger::Instance();
  if (changer) changer->OnSettingsApply.Subscribe(this, &RecieveMaterialFromVisualSettings::SetMaterial);
}

void RecieveMaterialFromVisualSettings::OnDestroy() {
  // Leaves the changer kept from Start, with no second lookup.
  if (changer) changer->OnSettingsApply.Unsubscribe(this, &RecieveMaterialFromVisualSettings::SetMaterial);
}

void RecieveMaterialFromVisualSettings::SetMaterial(std::shared_ptr<engine::Material> material) {
  if (meshRenderer) meshRenderer->material = std::move(material);
}
