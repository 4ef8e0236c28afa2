#pragma once

/// Registers every game module's component types, so content can name them. The app and every
/// test fixture that loads game content call this once, after engine::RegisterEngineComponents.
void RegisterGameComponents();
