#pragma once

/// Registers the units module's component types under their content names.
void RegisterUnitComponents();
