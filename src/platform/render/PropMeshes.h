#pragma once
// Generated scenery and vehicle parts, faceted and vertex-coloured. Every prop stands on y = 0
// and faces +z.
//   tree      kind=pine|round, seed, height
//   building  w, d, h (metres), seed, color, roof
//   truckcab  color: a tanker truck's cab with its chassis, 2.5 wide, nose towards +z
//   tank      color, length, radius: the tanker's barrel along z, its underside at y = 0
//   wheel     radius, width: along the x axis, centred on the axle
//   arrow3d   color: a flat arrow pointing along +z
#include "platform/render/Mesh.h"

#include <string>

namespace tk {

class MeshParams;

namespace props {
bool tree(MeshParams& p, MeshData& out, std::string& error);
bool building(MeshParams& p, MeshData& out, std::string& error);
bool truckCab(MeshParams& p, MeshData& out, std::string& error);
bool tank(MeshParams& p, MeshData& out, std::string& error);
bool wheel(MeshParams& p, MeshData& out, std::string& error);
bool arrow3d(MeshParams& p, MeshData& out, std::string& error);

// A box between two corners, appended to a mesh.
void box(MeshData& m, const Vec3& lo, const Vec3& hi, const Color& c);
} // namespace props

} // namespace tk
