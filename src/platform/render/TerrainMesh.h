#pragma once
// Rolling low-poly ground: a square height field of fractal noise, faceted, coloured by height
// and slope. It can be kept flat near the centre and pressed down under a road, so that roads
// and level areas sit on it.
//   "terrain:size=600,res=96,height=14,seed=3,flat=40,road=levels/road1.json,colour=#5f9a40"
//   (or the road's centre line inline: roadpoints=0 0 0;0 0 80,roadwidth=9)
// A world of several roads lists their files, and the ground rises and falls with each of them
// (an embankment under a road on a hill); "flats" are rectangles kept level (fields, water,
// yards) and "gentle" adds low mounds of that height elsewhere:
//   "terrain:...,roads=roads/a.json;roads/b.json,flats=x z w d;x z w d,gentle=1.5"
#include "platform/render/Mesh.h"

#include <filesystem>
#include <string>
#include <vector>

namespace tk {

class MeshParams;

struct TerrainDesc {
    float size = 400;      // edge length, centred on the origin
    int resolution = 80;   // squares per edge
    float height = 10;     // hill amplitude
    int seed = 1;
    float flatRadius = 0;  // kept at y = 0 within this distance of the centre
    float base = 0;        // height of the flat parts
    Color grass{0.36f, 0.58f, 0.26f, 1};
    std::vector<Vec3> road; // centre line to sink the ground under (optional)
    float roadHalfWidth = 6;
    struct Road {
        std::vector<Vec3> line;
        float halfWidth;
    };
    std::vector<Road> roads;  // more roads the ground follows
    std::vector<Vec4> flats;  // x, z, width, depth of rectangles kept at `base`
    float gentle = 0;         // height of the low mounds between the roads
};

float terrainHeight(const TerrainDesc& d, float x, float z);
MeshData terrainMesh(const TerrainDesc& d);
// "road=" files are read from `contentDir`.
bool buildTerrainMesh(MeshParams& params, const std::filesystem::path& contentDir, MeshData& out, std::string& error);

} // namespace tk
