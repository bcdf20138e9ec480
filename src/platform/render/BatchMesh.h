#pragma once
// Many small generated props merged into one mesh, so a street's lamps, benches and fences cost
// one draw instead of one each. A batch file (content, JSON):
//   { "parts": [ { "mesh": "streetlight:height=8", "at": [x, y, z], "yaw": 90, "scale": 1 }, ... ] }
// Each part is a generated prop (see PropMeshes.h) or a built-in shape, turned by `yaw` degrees
// about y, then placed at `at`; "scale" is optional. Named in content as "batch:file=PATH".
#include "platform/render/Mesh.h"

#include <filesystem>
#include <string>

namespace tk {

class MeshParams;

bool buildBatchMesh(MeshParams& params, const std::filesystem::path& contentDir, MeshData& out, std::string& error);

} // namespace tk
