#pragma once
// Gives the effect components their content names.

void RegisterEffectsComponents();
