#pragma once
// Gives the rope components their content names.

void RegisterRopeComponents();
