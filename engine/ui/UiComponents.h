#pragma once
// Gives the UI component types their content names ("Canvas", "Image", ...).

namespace engine {

/// Safe to call more than once.
void RegisterUiComponents();

}  // namespace engine
