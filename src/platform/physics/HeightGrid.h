#pragma once
// Inside the physics layer: a terrain mesh read back as heights on a regular grid.
#include "platform/core/Math.h"

#include <string>
#include <vector>

namespace tk::physics {

struct HeightGrid {
    // How each cell is cut into its two triangles: along the diagonal through its first corner
    // (lowest x and z) everywhere, along the other one everywhere, or alternating cell by cell
    // with the other one in the cells whose column + row is even (Bullet's diamond pattern).
    enum class Split { First, Other, Diamond };
    int columns = 0, rows = 0;         // grid points along x and along z
    float x0 = 0, z0 = 0;              // the first grid point
    float dx = 1, dz = 1;              // spacing
    float low = 0, high = 0;           // lowest and highest height
    std::vector<float> heights;        // row by row: heights[row * columns + column]
    Split split = Split::Diamond;
};

// Reads the grid that the mesh's vertices stand on. Fails (with the reason) when they do not
// stand on one regular grid, or when a grid point has no vertex.
bool readHeightGrid(const std::vector<Vec3>& vertices, const std::vector<unsigned>& indices, HeightGrid& grid,
                    std::string& error);

} // namespace tk::physics
