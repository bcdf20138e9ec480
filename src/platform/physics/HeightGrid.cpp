#include "platform/physics/HeightGrid.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace tk::physics {

namespace {

// The distinct values of one coordinate, evenly spaced: the first, the spacing and the count.
// Values within a hundred-thousandth of the extent are one: each value marks its slot of a
// table of that resolution, and runs of marked slots are the distinct values (a landscape has
// a few hundred among a hundred thousand vertices).
bool evenSteps(const std::vector<float>& values, float& first, float& step, int& count) {
    const auto [lowest, highest] = std::minmax_element(values.begin(), values.end());
    const float low = *lowest, extent = *highest - *lowest;
    if (!(extent > 0)) return false;
    constexpr int kSlots = 100000;
    const float perSlot = float(kSlots) / extent;
    std::vector<unsigned char> marked(size_t(kSlots) + 2, 0);
    for (float v : values) marked[size_t(std::clamp(int((v - low) * perSlot + 0.5f), 0, kSlots))] = 1;
    count = 0;
    for (size_t i = 0; i <= size_t(kSlots); ++i)
        if (marked[i] && (i == 0 || !marked[i - 1])) ++count;
    if (count < 2) return false;
    first = low;
    step = extent / float(count - 1);
    return true;
}

} // namespace

bool readHeightGrid(const std::vector<Vec3>& vertices, const std::vector<unsigned>& indices, HeightGrid& grid,
                    std::string& error) {
    if (vertices.size() < 4) {
        error = "too few vertices for a height grid";
        return false;
    }
    std::vector<float> xs, zs;
    xs.reserve(vertices.size());
    zs.reserve(vertices.size());
    for (const Vec3& v : vertices) {
        if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) {
            error = "a vertex is not a finite number";
            return false;
        }
        xs.push_back(v.x);
        zs.push_back(v.z);
    }
    HeightGrid g;
    if (!evenSteps(xs, g.x0, g.dx, g.columns) || !evenSteps(zs, g.z0, g.dz, g.rows)) {
        error = "the vertices do not spread over x and z";
        return false;
    }
    if (size_t(g.columns) * size_t(g.rows) > vertices.size()) {
        error = "the vertices do not fill a grid (" + std::to_string(g.columns) + " x " + std::to_string(g.rows) +
                " points, " + std::to_string(vertices.size()) + " vertices)";
        return false;
    }

    // Every vertex on a grid point; vertices that share a point (flat-shaded meshes repeat them)
    // share its height.
    auto cellOf = [&](const Vec3& v, int& i, int& j) {
        const float fi = (v.x - g.x0) / g.dx, fj = (v.z - g.z0) / g.dz;
        i = int(std::floor(fi + 0.5f));
        j = int(std::floor(fj + 0.5f));
        return std::abs(fi - float(i)) < 0.01f && std::abs(fj - float(j)) < 0.01f;
    };
    constexpr float kUnset = -1e30f;
    g.heights.assign(size_t(g.columns) * size_t(g.rows), kUnset);
    for (const Vec3& v : vertices) {
        int i = 0, j = 0;
        if (!cellOf(v, i, j)) {
            error = "a vertex lies between the grid's points";
            return false;
        }
        float& h = g.heights[size_t(j) * size_t(g.columns) + size_t(i)];
        if (h != kUnset && std::abs(h - v.y) > 1e-3f * std::max(1.0f, std::abs(h))) {
            error = "two heights at one grid point";
            return false;
        }
        h = v.y;
    }
    if (std::find(g.heights.begin(), g.heights.end(), kUnset) != g.heights.end()) {
        error = "a grid point has no vertex";
        return false;
    }
    const auto [low, high] = std::minmax_element(g.heights.begin(), g.heights.end());
    g.low = *low;
    g.high = *high;

    // Which diagonal each cell is cut along, counted apart for the even and the odd cells.
    int firstEven = 0, otherEven = 0, firstOdd = 0, otherOdd = 0;
    for (size_t t = 0; t + 2 < indices.size(); t += 3) {
        int ci[3], cj[3];
        bool inside = true;
        for (int k = 0; k < 3; ++k) {
            if (indices[t + k] >= vertices.size()) inside = false;
            else cellOf(vertices[indices[t + k]], ci[k], cj[k]);
        }
        if (!inside) continue;
        const int i0 = std::min({ci[0], ci[1], ci[2]}), j0 = std::min({cj[0], cj[1], cj[2]});
        // Each triangle has three of the cell's four corners: both ends of the first corner's
        // diagonal when the cell is cut along it.
        int firstCorners = 0;
        for (int k = 0; k < 3; ++k)
            firstCorners += (ci[k] == i0 && cj[k] == j0) || (ci[k] == i0 + 1 && cj[k] == j0 + 1);
        const bool first = firstCorners == 2;
        const bool even = (i0 + j0) % 2 == 0;
        (even ? (first ? firstEven : otherEven) : (first ? firstOdd : otherOdd))++;
    }
    const bool evenFirst = firstEven >= otherEven, oddFirst = firstOdd >= otherOdd;
    if (evenFirst && oddFirst) g.split = HeightGrid::Split::First;
    else if (!evenFirst && !oddFirst) g.split = HeightGrid::Split::Other;
    else if (!evenFirst) g.split = HeightGrid::Split::Diamond;
    else {
        error = "its cells alternate their diagonals the other way round (the even cells along the first corner's)";
        return false;
    }
    grid = std::move(g);
    return true;
}

} // namespace tk::physics
