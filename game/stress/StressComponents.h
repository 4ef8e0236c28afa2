#pragma once

/// Gives the stress level's scripted pieces their content names. Safe to call more than once.
void RegisterStressComponents();
