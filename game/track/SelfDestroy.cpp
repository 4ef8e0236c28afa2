/*
 * Leads both the timer and the level-load event to DestroyGameObject, which unsubscribes before
 * destroying; clearing game_ makes the second Unsubscribe from OnDestroy do nothing.
 */
#include "game/track/SelfDestroy.h"

#include "engine/core/World.h"
#include "game/core/GameC.h"
#include "game/core/TaskTemplate.h"

namespace {
// The pointer's type picks the int overload, and sharing it makes Subscribe and Unsubscribe name
// the same handler.
constexpr void (SelfDestroy::*kOnLevelLoad)(int) = &SelfDestroy::DestroyGameObject;
}

void SelfDestroy::Start() {
  TaskTemplate::WaitAndDoTask(*this, destroyTime, [this] { DestroyGameObject(); });
  game_ = GameC::Instance();
  if (game_) game_->OnLevelStartLoading.Subscribe(this, kOnLevelLoad);
}

void SelfDestroy::OnDestroy() { Unsubscribe(); }

void SelfDestroy::DestroyGameObject() {
  Unsubscribe();
  engine::Destroy(gameObject());
}

void SelfDestroy::DestroyGameObject(int /*level*/) { DestroyGameObject(); }

void SelfDestroy::Unsubscribe() {
  if (game_) game_->OnLevelStartLoading.Unsubscribe(this, kOnLevelLoad);
  game_ = nullptr;
}
