#pragma once
// Gives the effects components their content names, and lets content name level themes
// (content/themes/<name>.json).

void RegisterEffectsComponents();
