#pragma once
// The persistent main scene: read from the build list of the content folder.

namespace engine {
class InputService;
class World;
}  // namespace engine

namespace app {

struct Options;

/// Adds the engine systems every run of the game has, in their frame order: tasks, tweens,
/// physics, input, UI events, scenes. Returns the input service, for input sources.
engine::InputService& AddGameSystems(engine::World& world);
/// Gives every component type its content name (once per process).
void RegisterComponents();
/// Reads the build list and layer names and loads the main scene (build index 0); false when
/// the build list cannot be read (logged), in which case the game runs an empty scene.
bool LoadMainScene(engine::World& world, const Options& options);

}  // namespace app
