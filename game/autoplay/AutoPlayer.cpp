/*
 * Makes one decision at the end of each frame, in a fixed order: finish a press begun last frame,
 * else deal with an end-screen button, else steer the living unit. Steering turns the lane picked
 * from the sightings into a small finger drag, so the unit moves only through pointer input. The
 * flag down_ and the point fingerAt_ mirror the scripted finger, and each press, move and lift
 * must keep them in step with it.
 */
#include "game/autoplay/AutoPlayer.h"

#include <algorithm>
#include <array>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameC.h"
#include "game/input/InputSystem.h"
#include "game/units/Player.h"
#include "game/units/PlayerMovement.h"

namespace {

// Where the finger rests and comes back to: the middle of the screen, a third of the way up.
constexpr glm::vec2 kRestPoint{0.5f, 0.3f};
// A finger near an edge lifts and comes back to the middle, as a thumb does.
constexpr float kEdgeMargin = 0.08f;

glm::vec2 CentreOf(const engine::GameObject& object) {
  const engine::RectTransform* rect = engine::AsRectTransform(&object.transform());
  // Corners 0 and 2 lie diagonally opposite, so their mean is the middle of the rectangle wherever
  // its pivot sits.
  if (!rect) return glm::vec2(object.transform().position());
  const std::array<glm::vec3, 4> corners = rect->GetWorldCorners();
  return glm::vec2(corners[0] + corners[2]) * 0.5f;
}

// True when `hit` is `object` or lies under it.
bool IsUnder(const engine::GameObject* hit, const engine::GameObject& object) {
  for (const engine::Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent()) {
    if (&t->gameObject() == &object) return true;
  }
  return false;
}

}  // namespace

glm::vec2 AutoPlayer::ScreenSize() const {
  return {static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height())};
}

void AutoPlayer::Lift() {
  if (down_) finger_.Release();
  down_ = false;
}

void AutoPlayer::EndOfFrame() {
  // Comes before everything else, so that press and release fall in different frames and nothing
  // drags the finger off the button in between.
  if (releaseNext_) {
    releaseNext_ = false;
    Lift();
    return;
  }
  // An end screen can show while the unit still stands (a level ended from outside the run).
  if (engine::Button* button = PressableButton()) {
    Lift();
    PressButton(*button);
    return;
  }
  button_ = nullptr;
  GameC* game = GameC::Instance();
  Player* player = game ? game->Player() : nullptr;
  if (!player || player->Dead()) {
    Lift();
    return;
  }
  // A different unit means a new run: remembered start points no longer apply, and the target
  // begins at the unit's own x rather than in the old lane.
  if (player != player_.get()) {
    player_ = player;
    sightings_.Forget();
    targetX_ = player->transform().position().x;
  }
  Steer(*player);
}

void AutoPlayer::Steer(Player& player) {
  const glm::vec2 screen = ScreenSize();
  // The touch takes a frame of its own; dragging starts on a later one, from the rest point.
  if (!down_) {
    const glm::vec2 rest = kRestPoint * screen;
    if (!InputSystem::PlayAreaAt(rest)) return;
    finger_.Press(rest);
    fingerAt_ = rest;
    down_ = true;
    return;
  }
  auto* movement = dynamic_cast<PlayerMovement*>(player.movement.get());
  if (!movement || !movement->CanMove()) return;

  const glm::vec3 position = player.transform().position();
  LaneView view;
  view.x = position.x;
  view.z = position.z;
  view.forwardSpeed = movement->speed;
  view.sideSpeed = steerSpeed;
  view.halfWidth = player.Height() + avoidClearance;
  view.touchHalfWidth = player.Height();
  view.xMin = movement->xBounds.x;
  view.xMax = movement->xBounds.y;
  targetX_ = LaneChooser::Choose(view, sightings_.Look(world_, player), targetX_);

  const float maxStep = steerSpeed * engine::Time::deltaTime();
  const float step = std::clamp(targetX_ - position.x, -maxStep, maxStep);
  if (step == 0.0f || movement->sideSpeed <= 0.0f) return;
  // Here sideSpeed acts as the world distance covered by a drag across the full screen width. With
  // sideSpeed 8 and a screen 1000 wide, a step of 0.16 moves the finger 0.16 / 8 * 1000 = 20.
  const float nextX = fingerAt_.x + step / movement->sideSpeed * screen.x;
  if (nextX < kEdgeMargin * screen.x || nextX > (1.0f - kEdgeMargin) * screen.x) {
    Lift();  // back to the middle on the next frame
    return;
  }
  fingerAt_.x = nextX;
  finger_.MoveTo(fingerAt_);
}

engine::Button* AutoPlayer::PressableButton() {
  const auto* events = world_.GetSystem<engine::EventSystem>();
  if (!events) return nullptr;
  engine::FindObjectsOfType(buttons_);
  // Names form the outer loop, so their order in the list sets the priority, not the order in
  // which the buttons were found.
  for (const std::string& name : endScreenButtons) {
    for (engine::Button* button : buttons_) {
      if (button->gameObject().name() != name || !button->IsInteractable()) continue;
      // The ray must land on the button or one of its children; a button covered by another
      // graphic is passed over.
      const engine::Graphic* hit = events->Raycast(CentreOf(button->gameObject()));
      if (hit && IsUnder(&hit->gameObject(), button->gameObject())) return button;
    }
  }
  return nullptr;
}

void AutoPlayer::PressButton(engine::Button& button) {
  // The first sight of a button only starts its clock, and a frame without any pressable button
  // clears button_, so the wait begins again.
  if (&button != button_.get()) {
    button_ = &button;
    buttonSeen_ = 0.0f;
    return;
  }
  buttonSeen_ += engine::Time::deltaTime();
  if (buttonSeen_ < readTime) return;
  const glm::vec2 at = CentreOf(button.gameObject());
  finger_.Press(at);
  fingerAt_ = at;
  down_ = true;
  releaseNext_ = true;
  button_ = nullptr;
}
