#pragma once
// The game's own content in a test world: physics whose mesh colliders take their triangles
// from the engine's mesh library, as the app sets it up.
#include "platform/physics/Physics.h"
#include "platform/render/MeshLibrary.h"
#include "support/TestWorld.h"

inline tk::Physics* addGamePhysics(TestWorld& w) {
    auto* physics = w->addModule(std::make_unique<tk::Physics>());
    physics->setMeshSource([&meshes = w->service<tk::MeshLibrary>()](const std::string& name, std::vector<tk::Vec3>& vertices,
                                                                     std::vector<unsigned>& indices) {
        return meshes.triangles(name, vertices, indices);
    });
    return physics;
}
