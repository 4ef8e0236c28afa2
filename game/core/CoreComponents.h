#pragma once
// Gives the core components their content names. The app calls it once before loading content.

void RegisterCoreComponents();
