#pragma once
// Gives the end screens and score counters their content names.

/// Safe to call more than once.
void RegisterEndScreenComponents();
