#pragma once
// Generated scenery and vehicle parts, faceted and vertex-coloured. Every prop stands on y = 0
// and faces +z.
//   tree      kind=pine|round, seed, height
//   building  w, d, h (metres), seed, color, roof (colour), top=flat|gable|hip, shop=0|1, awning
//   truckcab  color, style=cabover|sleeper|low|bonnet|bonnetsleeper, chassis=rails|skirts|boxes:
//             a tanker truck's cab with its chassis, 2.5 wide, nose towards +z
//   tank      color, length, radius, shape=round|oval|segmented|box, stripe: the tanker's barrel
//             along z, its underside at y = 0
// Town and country (StreetMeshes.cpp):
//   streetlight height, arm     trafficlight height     roadsign kind=speed|noentry|warning|direction
//   bench   bin color   fence length, height, kind=wood|metal, color (along +x)
//   hedge length, height, seed, color (along +x)   rock size, seed, color
//   field w, d, color, color2 (rows along z)   crossing width, depth (zebra and a stop line on -z)
//   car color, kind=sedan|van (a parked car in one mesh)
// Mission sites (SiteMeshes.cpp):
//   canopy w, d, h, color   pump color   hose drop, reach   pylon height, color
//   storagetank radius, height, color   gantry w, h, color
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

bool streetLight(MeshParams& p, MeshData& out, std::string& error);
bool trafficLight(MeshParams& p, MeshData& out, std::string& error);
bool roadSign(MeshParams& p, MeshData& out, std::string& error);
bool bench(MeshParams& p, MeshData& out, std::string& error);
bool bin(MeshParams& p, MeshData& out, std::string& error);
bool fence(MeshParams& p, MeshData& out, std::string& error);
bool hedge(MeshParams& p, MeshData& out, std::string& error);
bool rock(MeshParams& p, MeshData& out, std::string& error);
bool field(MeshParams& p, MeshData& out, std::string& error);
bool crossing(MeshParams& p, MeshData& out, std::string& error);
bool car(MeshParams& p, MeshData& out, std::string& error);
bool canopy(MeshParams& p, MeshData& out, std::string& error);
bool pump(MeshParams& p, MeshData& out, std::string& error);
bool hose(MeshParams& p, MeshData& out, std::string& error);
bool pylon(MeshParams& p, MeshData& out, std::string& error);
bool storageTank(MeshParams& p, MeshData& out, std::string& error);
bool gantry(MeshParams& p, MeshData& out, std::string& error);

using Builder = bool (*)(MeshParams&, MeshData&, std::string&);
// The builder of a generated prop by its kind ("tree", "pump", ...), or none.
Builder find(const std::string& kind);
} // namespace props

} // namespace tk
