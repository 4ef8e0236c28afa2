#pragma once

/// Makes the level row and the progress widgets nameable in content files.
void RegisterProgressComponents();
