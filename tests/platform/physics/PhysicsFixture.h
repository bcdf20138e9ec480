/*
 * Gives the physics tests a small world to fill with boxes and step by hand. The engine owns the
 * module and the objects, so the pointers handed out are good only while the world lives. Nothing
 * moves until run() or engine.frame() is called.
 */
#pragma once
#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

#include <filesystem>
#include <memory>
#include <string>

// A headless world with a fixed frame time and a flat ground plate 4 km square at y = 0.
struct PhysicsWorld {
    tk::Engine engine;
    tk::Physics* physics = nullptr;
    tk::Object* ground = nullptr;

    explicit PhysicsWorld(bool withGround = true, std::filesystem::path content = {}) : engine(std::move(content)) {
        physics = engine.addModule(std::make_unique<tk::Physics>());
        // The plate is 1 thick and centred at -0.5, which puts its top at y = 0.
        if (withGround) ground = staticBox("Ground", {0, -0.5f, 0}, {4000, 1, 4000});
    }

    tk::Object* staticBox(const std::string& name, tk::Vec3 pos, tk::Vec3 size, bool trigger = false) {
        tk::Object* o = engine.createObject(name);
        o->transform.setPosition(pos);
        auto* box = o->addComponent<tk::BoxCollider>();
        box->size = size;
        box->isTrigger = trigger;
        return o;
    }

    tk::Rigidbody* dynamicBox(const std::string& name, tk::Vec3 pos, tk::Vec3 size = {1, 1, 1}, float mass = 1) {
        tk::Object* o = engine.createObject(name);
        o->transform.setPosition(pos);
        o->addComponent<tk::BoxCollider>()->size = size;
        auto* rb = o->addComponent<tk::Rigidbody>();
        rb->mass = mass;
        return rb;
    }

    void run(float seconds, float dt = 1.0f / 60.0f) {
        // Rounds to the nearest frame, so 0.2 s at 1/60 gives 12 frames even if the division lands
        // just below 12.
        const int frames = int(seconds / dt + 0.5f);
        for (int i = 0; i < frames; ++i) engine.frame(dt);
    }
};
