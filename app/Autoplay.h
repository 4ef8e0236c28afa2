#pragma once
// The built-in player of --autoplay, playing through a scripted finger of the world's input.

namespace engine {
class World;
}
class AutoPlayer;

namespace app {

/// Adds a scripted finger to the world's input and the built-in player that moves it; null, with
/// the reason in the log, when the world has no input service.
AutoPlayer* StartAutoplay(engine::World& world);

}  // namespace app
