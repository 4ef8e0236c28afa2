#pragma once
// Gives the developer utility components their content names.

void RegisterDeveloperUtilitiesComponents();
