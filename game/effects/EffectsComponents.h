#pragma once
// Gives the effects module's component types their content names.

/// Safe to call more than once.
void RegisterEffectsComponents();
