/*
 * Follows the show and hide events of the panel found in Awake, moving the rig on the first and
 * switching its camera on both. With no panel above it, the rig does nothing.
 */
#include "game/effects/UnparentEmojiRenderCamera.h"

#include "engine/core/GameObject.h"
#include "game/core/GameC.h"

void UnparentEmojiRenderCamera::Awake() {
  uIBehaviour = gameObject().GetComponentInParent<Vellum::UI::BaseUIBehaviour>();
}

void UnparentEmojiRenderCamera::OnEnable() {
  if (!uIBehaviour) return;
  uIBehaviour->OnShow.Subscribe(this, &UnparentEmojiRenderCamera::OnPanelShow);
  uIBehaviour->OnHide.Subscribe(this, &UnparentEmojiRenderCamera::OnPanelHide);
}

// Unsubscribed while disabled, so enabling again never doubles the handlers.
void UnparentEmojiRenderCamera::OnDisable() {
  if (!uIBehaviour) return;
  uIBehaviour->OnShow.Unsubscribe(this, &UnparentEmojiRenderCamera::OnPanelShow);
  uIBehaviour->OnHide.Unsubscribe(this, &UnparentEmojiRenderCamera::OnPanelHide);
}

void UnparentEmojiRenderCamera::OnPanelShow() {
  GameC* game = GameC::Instance();
  if (!game) return;
  transform().SetParent(&game->transform(), true);
  // Re-parenting with the world placement kept can leave a compensating local scale, so the scale
  // is reset afterwards. The position is set in world space, so it does not depend on the new
  // parent.
  transform().SetLocalScale(glm::vec3(1.0f));
  transform().SetPosition(offset);
  if (cam) cam->gameObject().SetActive(true);
}

void UnparentEmojiRenderCamera::OnPanelHide() {
  if (cam) cam->gameObject().SetActive(false);
}

void UnparentEmojiRenderCamera::Fields(engine::FieldVisitor& f) {
  f("offset", offset);
  f("cam", cam);
}
