#pragma once
// Which components of a 3-vector an operation writes.

enum class Axis { X = 0, Y = 1, Z = 2, XY = 3, XZ = 4, YZ = 5, ALL = 6 };
