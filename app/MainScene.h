#pragma once
// The persistent main scene, built in code until it comes from content.

namespace engine {
class World;
}

namespace app {

struct Options;

void BuildMainScene(engine::World& world, const Options& options);

}  // namespace app
