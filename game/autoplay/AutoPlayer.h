#pragma once
// AutoPlayer: a built-in player for unattended runs. It plays through a scripted finger, the same
// pointer input a person's finger gives: it touches the play area to start a level, keeps the
// finger down and drags toward what is worth touching and away from what hurts, and on the end
// screens presses what a person would (no thanks or continue after a win, no thanks or restart
// after a loss), so the game goes on level after level.
//
// It looks at the world at the end of each frame and queues the finger's next move for the next
// frame's input stage, as a finger on glass arrives a frame after what the eye saw.

#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "game/autoplay/TrackSightings.h"

namespace engine {
class Button;
class ScriptedInput;
}  // namespace engine
class Player;

class AutoPlayer final : public engine::WorldSystem {
 public:
  /// Sideways speed it steers at, in units per second.
  float steerSpeed = 10.0f;
  /// Room kept between the ring and things to avoid.
  float avoidClearance = 0.35f;
  /// Seconds an end-screen button is on show before it is pressed, as a person reads first.
  float readTime = 0.6f;
  /// Buttons pressed on the end screens, by object name, the first that is on show.
  std::vector<std::string> endScreenButtons{"NoThanksButton", "ContinueButton", "RestartButton"};

  AutoPlayer(engine::World& world, engine::ScriptedInput& finger) : world_(world), finger_(finger) {}

  void EndOfFrame() override;

  /// The x the unit is steered to.
  float targetX() const { return targetX_; }

 private:
  void Steer(Player& player);
  /// The first end-screen button that can be pressed now, or null.
  engine::Button* PressableButton();
  /// Presses the button once it has been on show for readTime.
  void PressButton(engine::Button& button);
  void Lift();
  glm::vec2 ScreenSize() const;

  engine::World& world_;
  engine::ScriptedInput& finger_;
  TrackSightings sightings_;
  std::vector<engine::Button*> buttons_;  ///< kept between frames, so looking takes no memory
  engine::Ref<Player> player_;
  engine::Ref<engine::Button> button_;
  float buttonSeen_ = 0.0f;  ///< seconds the current button has been on show
  bool down_ = false;
  bool releaseNext_ = false;
  glm::vec2 fingerAt_{0.0f};
  float targetX_ = 0.0f;
};
