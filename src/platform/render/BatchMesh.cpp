/*
 * Turns a JSON list of placed parts into a single mesh. The parts are taken in file order: the
 * mesh for a part's name is generated on first use and kept for the rest of the call, then a
 * scaled, turned and moved copy of it is appended to the result. Any failure stops the whole batch
 * with an error naming the file and, once the parts are being read, the index of the bad one.
 */
#include "platform/render/BatchMesh.h"

#include "platform/core/ContentFile.h"
#include "platform/core/JsonText.h"
#include "platform/render/MeshParams.h"
#include "platform/render/Primitives.h"
#include "platform/render/PropKit.h"
#include "platform/render/PropMeshes.h"

#include <nlohmann/json.hpp>

#include <map>

namespace tk {

namespace {

// One part's mesh, made once per distinct name within the batch.
bool partMesh(const std::string& name, MeshData& out, std::string& error) {
    // `error` must come in empty, since the result at the end is simply whether it still is.
    MeshParams p;
    if (!p.parse(name, error)) return false;
    // These shapes are coarser by default than under the same names in MeshLibrary: a sphere has
    // 12 segments and 8 rings here, 24 and 16 there.
    if (p.kind() == "cube") out = primitives::cube(p.color("color", Color(1)));
    else if (p.kind() == "cylinder") out = primitives::cylinder(p.integer("segments", 12), p.color("color", Color(1)), false);
    else if (p.kind() == "sphere") out = primitives::sphere(p.integer("segments", 12), p.integer("rings", 8), p.color("color", Color(1)));
    else if (props::Builder b = props::find(p.kind())) {
        if (!b(p, out, error)) return false;
    } else {
        error = "unknown part mesh \"" + p.kind() + "\"";
        return false;
    }
    // Checked after the shape is made, because a key counts as unused only once the builder has
    // had its chance to ask for it.
    if (!p.error().empty()) error = p.error();
    else if (const std::string unused = p.unusedKeys(); !unused.empty()) error = "unknown parameter " + unused;
    return error.empty();
}

} // namespace

bool buildBatchMesh(MeshParams& params, const std::filesystem::path& contentDir, MeshData& out, std::string& error) {
    if (!params.has("file")) {
        error = "a batch needs file=";
        return false;
    }
    const std::filesystem::path file = contentDir / params.text("file");
    // Through the content reader, as every content file: on a phone the batch lies inside the app.
    std::string text;
    if (!readContentFile(file, text, error)) {
        error = file.string() + ": cannot open the batch file";
        return false;
    }
    Json j;
    std::string problem;
    if (!parseJson(text, j, problem)) {
        error = file.string() + ":" + problem;
        return false;
    }
    if (!j.is_object() || !j.contains("parts") || !j["parts"].is_array()) {
        error = file.string() + ": expected {\"parts\": [...]}";
        return false;
    }
    // Keyed by the full name with its parameters, so "streetlight:height=8" and
    // "streetlight:height=9" are two entries, while fifty lamps of the same height share one.
    std::map<std::string, MeshData> made;
    MeshData m;
    for (size_t i = 0; i < j["parts"].size(); ++i) {
        const auto& part = j["parts"][i];
        const std::string where = file.string() + ": parts[" + std::to_string(i) + "]";
        // The order of these tests matters: `part` is const, and indexing a const Json by a
        // missing key is not checked, so each contains() must come before its [].
        if (!part.is_object() || !part.contains("mesh") || !part["mesh"].is_string() || !part.contains("at") ||
            !part["at"].is_array() || part["at"].size() != 3 || !part["at"][0].is_number() || !part["at"][1].is_number() ||
            !part["at"][2].is_number()) {
            error = where + ": expected {\"mesh\": NAME, \"at\": [x, y, z]}";
            return false;
        }
        const std::string name = part["mesh"].get<std::string>();
        auto it = made.find(name);
        if (it == made.end()) {
            MeshData pm;
            std::string why;
            if (!partMesh(name, pm, why)) {
                error = where + ": mesh \"" + name + "\": " + why;
                return false;
            }
            it = made.emplace(name, std::move(pm)).first;
        }
        // A missing yaw, or one that is not a number, means no turn.
        const float yaw = part.contains("yaw") && part["yaw"].is_number() ? part["yaw"].get<float>() : 0.0f;
        Vec3 scale(1);
        // One number scales all axes alike, and an array of three scales x, y and z separately.
        if (part.contains("scale")) {
            if (part["scale"].is_number()) scale = Vec3(part["scale"].get<float>());
            else if (part["scale"].is_array() && part["scale"].size() == 3) scale = {part["scale"][0].get<float>(), part["scale"][1].get<float>(), part["scale"][2].get<float>()};
        }
        const Vec3 at{part["at"][0].get<float>(), part["at"][1].get<float>(), part["at"][2].get<float>()};
        // With scale 2, yaw 90 and at [10, 0, 5], the part's point (1, 0, 0) grows to (2, 0, 0),
        // turns to (0, 0, -2) and lands at (10, 0, 3).
        m.append(it->second, props::trs(at, glm::angleAxis(glm::radians(yaw), kUp), scale));
    }
    // `out` is written only here, so a batch that fails leaves the caller's mesh as it was.
    out = std::move(m);
    return true;
}

} // namespace tk
