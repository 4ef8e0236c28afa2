#pragma once
// Gives the scene fader components their content names.

void RegisterSceneFaderComponents();
