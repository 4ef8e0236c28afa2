#pragma once
// The persistent main scene: read from the build list of the content folder.

namespace engine {
class World;
}

namespace app {

struct Options;

/// Gives every component type its content name (once per process).
void RegisterComponents();
/// Reads the build list and layer names and loads the main scene (build index 0); false when
/// the build list cannot be read (logged), in which case the game runs an empty scene.
bool LoadMainScene(engine::World& world, const Options& options);

}  // namespace app
