// The traffic routes of the driving world, driven for real: every vehicle keeps to its lane and
// goes round its loop, gate after gate.
#include "platform/core/SceneLoader.h"
#include "platform/physics/Physics.h"
#include "support/TestWorld.h"
#include "world/traffic/AiS.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

namespace {

// Distance in the ground plane from p to the polyline through the gates, closed into a loop.
float offRoute(tk::Vec3 p, const std::vector<tk::Vec3>& gates) {
    // Starts far above any real distance, so an empty list of gates gives 1e9 and fails a lane
    // check.
    float best = 1e9f;
    for (size_t i = 0; i < gates.size(); ++i) {
        // The modulo joins the last gate to the first and so closes the loop.
        const glm::vec2 a(gates[i].x, gates[i].z), b(gates[(i + 1) % gates.size()].x, gates[(i + 1) % gates.size()].z);
        const glm::vec2 q(p.x, p.z), ab = b - a;
        // Projects q onto the segment and clamps to its ends. From (0, 0) to (10, 0) the point
        // (12, 3) gives t = 1.2, clamped to 1, and a distance of about 3.6 to the end point. The
        // lower bound on the divisor avoids 0/0 when two gates coincide.
        const float t = glm::clamp(glm::dot(q - a, ab) / std::max(glm::dot(ab, ab), 1e-6f), 0.0f, 1.0f);
        best = std::min(best, glm::distance(q, a + ab * t));
    }
    return best;
}

std::vector<std::string> routeNames() {
    std::vector<std::string> names;
    const auto dir = std::filesystem::path(TANKER_SOURCE_DIR) / "content/prefabs/world";
    for (auto& f : std::filesystem::directory_iterator(dir)) {
        const std::string stem = f.path().stem().string();
        // rfind with position 0 tests for a prefix. It takes the files that begin with traffic_
        // but leaves out those that begin with traffic_level.
        if (f.path().extension() == ".json" && stem.rfind("traffic_", 0) == 0 && stem.rfind("traffic_level", 0) != 0)
            names.push_back(stem);
    }
    // Directory order is unspecified, so sorting keeps the order of the tests the same from run to
    // run.
    std::sort(names.begin(), names.end());
    return names;
}

class TrafficRoute : public ::testing::TestWithParam<std::string> {};

TEST_P(TrafficRoute, VehiclesKeepToTheLaneAndGoRound) {
    TestWorld w;
    w->addModule(std::make_unique<tk::Physics>());
    std::string error;
    tk::Object* root = tk::SceneLoader::instantiate(w.e(), "world/" + GetParam(), nullptr, error);
    ASSERT_NE(root, nullptr) << error;
    tk::Object* gatesObj = root->find("Route");
    ASSERT_NE(gatesObj, nullptr);
    std::vector<tk::Vec3> gates;
    // The order of the children is taken as the order of the route; both the closed polyline and
    // the expected index sequence rest on it.
    for (size_t i = 0; i < gatesObj->childCount(); ++i) gates.push_back(gatesObj->child(i)->transform.position());
    const std::vector<AiS*> vehicles = w->findObjectsOfType<AiS>(true);
    ASSERT_FALSE(vehicles.empty());

    // The last index starts at 0 to match the vehicles' starting index, so the start does not
    // count as a gate passed.
    std::vector<int> passed(vehicles.size(), 0), last(vehicles.size(), 0);
    float worst = 0;
    const int frames = 60 * 120;
    for (int f = 0; f < frames; ++f) {
        w.frames(1);
        for (size_t v = 0; v < vehicles.size(); ++v) {
            const int now = vehicles[v]->getWPindexPointer();
            if (now != last[v]) {
                // With 12 gates index 11 must be followed by 0. Comparing after each frame catches
                // a skipped gate as well as one triggered twice.
                EXPECT_EQ(now, (last[v] + 1) % int(gates.size())) << GetParam() << ": gates are met in order";
                ++passed[v];
                last[v] = now;
            }
            // Keeps the worst value over the whole run, the first frame included, so the vehicles
            // must also start within 3 units of the route.
            worst = std::max(worst, offRoute(vehicles[v]->transform().position(), gates));
        }
    }
    EXPECT_LT(worst, 3.0f) << GetParam() << ": a vehicle left its lane";
    // Gates are counted across laps, so a short loop has to be driven several times to get past
    // 30.
    for (size_t v = 0; v < vehicles.size(); ++v)
        EXPECT_GT(passed[v], 30) << GetParam() << ": vehicle " << v << " is stuck or lost";
}

// The file stem becomes part of the test name, and GoogleTest accepts only letters, digits and
// underscores there, so new route files need names of that kind.
INSTANTIATE_TEST_SUITE_P(World, TrafficRoute, ::testing::ValuesIn(routeNames()),
                         [](const auto& info) { return info.param; });

} // namespace
