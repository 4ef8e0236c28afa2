#pragma once
// Trails that move by themselves must not ride along with the unit's object: their container (or,
// without one, every point) moves to the scene root, keeping its world placement.

class RopeSimulationBase;

void DetachTrail(RopeSimulationBase& simulation);
