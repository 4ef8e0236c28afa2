#pragma once
// Gives the panel base classes their content names.

/// Safe to call more than once.
void RegisterPanelComponents();
