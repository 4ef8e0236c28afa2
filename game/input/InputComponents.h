#pragma once
// Gives the input components their content names.

void RegisterInputComponents();
