#pragma once
// GameC: the hub of the game's flow. It owns the level life-cycle events and drives
// start-up → cover the screen → load the stored level → play → win or lose → next or restart,
// writing the saved state at each turn and reporting progress to analytics. Others do the work:
// the level controller loads, the fader covers, the UI shows the end screens and calls back.

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/core/MonoSingleton.h"

// The player's unit and the follow camera live in the units module, which builds on this one.
// GameC holds them as plain components; the typed look-ups below are templates, resolved where
// they are used (there the types are complete), so this module never links the units module.
class CameraController;
class Player;

class GameC final : public MonoSingleton<GameC> {
 public:
  /// The game has started and every start-up subscriber is in place.
  engine::Event<> OnInitCompleted;
  /// Cover the screen before a level load.
  engine::Event<> OnShowFadeUI;
  /// A level load starts; argument: the stored level number (1-based).
  engine::Event<int> OnLevelStartLoading;
  /// A level scene has loaded; argument: its build index.
  engine::Event<int> OnLevelLoaded;
  /// The run has ended; argument: true when the player won.
  engine::Event<bool> OnLevelEnd;
  /// The player touched the screen (at every touch).
  engine::Event<> OnLevelStarted;

  /// The follow camera of the main scene (set in content); null when there is none.
  template <class Camera = ::CameraController>
  Camera* CameraController() const {
    return dynamic_cast<Camera*>(cameraController.get());
  }
  /// The player's unit, registered when it starts; null before that and once it is removed.
  template <class P = ::Player>
  P* Player() const {
    return dynamic_cast<P*>(player.get());
  }
  /// Registers the player's unit.
  void SetPlayer(engine::Component* newPlayer) { player = newPlayer; }

  /// Listens to the level controller, fixes the frame rate, starts analytics, schedules the
  /// delayed start one frame later.
  void Start() override;
  void Fields(engine::FieldVisitor& f) override { f("CameraController", cameraController); }

  /// The screen is covered: report the level start and announce the load of the stored level.
  void InvokeOnStartLevelLoading();
  /// The player touched the play area.
  void LevelStart();
  /// The run is over: haptic and analytics first, then OnLevelEnd.
  void LevelEnd(bool playerWin);
  /// Reload the stored level.
  void LoadLevel();
  /// Advance the stored level by one and load it.
  void NextLevel();
  /// Report a restart and load the stored level again.
  void RestartLevel();

 private:
  void LateStart();
  void DelayedStart();
  void InvokeOnLevelLoaded(int sceneId);

  engine::Ref<engine::Component> cameraController;
  engine::Ref<engine::Component> player;
};
