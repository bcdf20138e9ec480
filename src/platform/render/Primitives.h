#pragma once
// The built-in shapes, in their own unit space:
//   cube      1 x 1 x 1, centred
//   sphere    radius 0.5, centred
//   cylinder  radius 0.5, 2 high along y, centred
//   capsule   radius 0.5, 2 high end to end along y, centred
//   cone      base radius 0.5 on y = 0, apex at y = 1
//   plane     10 x 10 on y = 0, facing up, in `divisions` squares per side
//   quad      1 x 1 in the x-y plane, facing -z (towards a camera that looks along +z)
//   wedge     1 x 1 x 1, centred; its top slopes up from the -z edge to the +z edge
#include "platform/render/Mesh.h"

namespace tk::primitives {

MeshData cube(const Color& c = Color(1));
MeshData sphere(int segments = 24, int rings = 16, const Color& c = Color(1));
MeshData cylinder(int segments = 24, const Color& c = Color(1), bool smooth = true);
MeshData capsule(int segments = 24, int rings = 8, const Color& c = Color(1));
MeshData cone(int segments = 24, const Color& c = Color(1));
MeshData plane(int divisions = 10, const Color& c = Color(1));
MeshData quad(const Color& c = Color(1));
MeshData wedge(const Color& c = Color(1));

// Gives every triangle its own vertices and its face normal: the faceted low-poly look.
void flatten(MeshData& m);

} // namespace tk::primitives
