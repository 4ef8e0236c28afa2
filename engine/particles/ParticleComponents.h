#pragma once

namespace engine {

/// Makes the particle components nameable in content files.
void RegisterParticleComponents();

}  // namespace engine
