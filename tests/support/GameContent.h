#pragma once
// The game's own content in a test world: physics whose mesh colliders take their triangles
// from the engine's mesh library, as the app sets it up.
#include "platform/physics/Physics.h"
#include "platform/render/MeshLibrary.h"
#include "support/TestWorld.h"

inline tk::Physics* addGamePhysics(TestWorld& w) {
    auto* physics = w->addModule(std::make_unique<tk::Physics>());
    physics->setMeshSource(w->service<tk::MeshLibrary>().triangleSource());
    return physics;
}
