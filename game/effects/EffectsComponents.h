#pragma once
// Gives the presentation effects their content names.

/// Safe to call more than once.
void RegisterEffectsComponents();
