#pragma once

/// Gives the track objects their content names. Safe to call more than once.
void RegisterTrackComponents();
