#pragma once

namespace engine {

/// Registers every engine module's component types and asset loaders, so content can name
/// them. The app and every test fixture that loads content call this once.
void RegisterEngineComponents();

}  // namespace engine
