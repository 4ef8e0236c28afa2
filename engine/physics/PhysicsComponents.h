#pragma once

namespace engine {

/// Makes the physics components nameable in content files.
void RegisterPhysicsComponents();

}  // namespace engine
