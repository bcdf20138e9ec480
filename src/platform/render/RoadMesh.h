#pragma once
// A road ribbon along a polyline: asphalt with painted edge lines and a dashed centre line,
// concrete kerbs and pavements where a street has them, banking per control point, and a skirt
// that hides the gap to the ground. Kerbs, pavements and paint stop short of the junctions
// listed, so crossing roads meet on level asphalt.
//
// A road file (content, JSON):
//   { "points": [[x, y, z], ...], "width": 9, "bank": [degrees per point], "kerbs": true,
//     "pavement": 3, "junctions": [[x, z, radius], ...],
//     "closed": false, "smooth": 6, "skirt": 0.8, "markings": true }
// The same keys can be given in the mesh name ("road:points=0 0 0;0 0 80,width=9,bank=0 5") or the name
// can point at a file ("road:file=levels/road1.json"); keys in the name override the file.
#include "platform/render/Mesh.h"

#include <filesystem>
#include <string>
#include <vector>

namespace tk {

class MeshParams;

struct RoadDesc {
    std::vector<Vec3> points;
    std::vector<float> bank;  // degrees, one per point (or none); positive lifts the left edge
    float width = 9;
    bool kerbs = true;
    float pavement = 0;       // width of the pavement behind each kerb (kerbs only)
    std::vector<Vec3> junctions; // x, z and radius of each junction's clear area
    bool closed = false;
    int smooth = 6;           // samples per segment of the smoothed centre line
    float skirt = 0.8f;       // how far the sides reach down
    bool markings = true;
};

// What a road may be: the driving world is about a kilometre across, so these leave it room and
// keep a bad file from asking for a mesh (and a collider) that takes minutes to build.
constexpr size_t kRoadMaxPoints = 1000;
constexpr float kRoadMaxCoordinate = 5000; // metres from the origin, on every axis
constexpr float kRoadMaxLength = 20000;    // metres along the points

// Points as content writes them: "x y z;x y z;..." (or "x z" on the ground); errors name `key`.
bool readPoints(const std::string& key, const std::string& text, std::vector<Vec3>& out, std::string& error);
bool readRoadFile(const std::filesystem::path& file, RoadDesc& desc, std::string& error);
// Whether a road stays within the limits above (and width, skirt, smooth and bank are sane).
bool checkRoad(const RoadDesc& desc, std::string& error);
// The smoothed centre line that the ribbon follows (Catmull-Rom through the points, samples at
// most 2.5 m apart); `segmentOf` receives, per sample, its place between the control points.
std::vector<Vec3> roadCentreLine(const RoadDesc& desc, std::vector<float>* segmentOf = nullptr);
MeshData roadMesh(const RoadDesc& desc);
bool buildRoadMesh(MeshParams& params, const std::filesystem::path& contentDir, MeshData& out, std::string& error);

} // namespace tk
