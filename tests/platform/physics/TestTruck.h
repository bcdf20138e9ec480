#pragma once
#include "PhysicsFixture.h"

#include "platform/physics/VehicleController.h"

#include <cmath>

// A six-wheeled tanker built in code: a chassis box, a tank box, a steering front axle and two
// driven rear axles, with the controller's default tuning.
inline tk::VehicleController* buildTruck(PhysicsWorld& w, tk::Vec3 at = {0, 1.2f, 0}, float mass = 9000) {
    using namespace tk;
    Object* root = w.engine.createObject("Truck");
    root->tag = "Player";
    root->transform.setPosition(at);
    Object* chassis = w.engine.createObject("Chassis", root);
    chassis->transform.setLocalPosition({0, 0.9f, 0});
    chassis->addComponent<BoxCollider>()->size = {2.3f, 1.0f, 8.0f};
    Object* tank = w.engine.createObject("Tank", root);
    tank->transform.setLocalPosition({0, 2.0f, -1.0f});
    tank->addComponent<BoxCollider>()->size = {2.2f, 1.6f, 5.5f};

    auto* vc = root->addComponent<VehicleController>();
    const float zs[3] = {2.6f, -1.6f, -2.9f};
    for (int axle = 0; axle < 3; ++axle)
        for (int side = -1; side <= 1; side += 2) {
            Object* wheel = w.engine.createObject("Wheel", root);
            wheel->transform.setLocalPosition({side * 1.05f, 0.0f, zs[axle]});
            VehicleWheel vw;
            vw.object.reset(wheel);
            vw.steer = axle == 0;
            vw.drive = axle > 0;
            vw.handbrake = axle > 0;
            vc->wheels.push_back(vw);
        }
    vc->wheelRadius = 0.55f;
    auto* rb = root->addComponent<Rigidbody>();
    rb->mass = mass;
    rb->setCenterOfMass({0, 0.5f, -0.4f});
    vc->awake(); // wheels were listed after the controller woke
    return vc;
}

inline float headingDegrees(const tk::Transform& t) {
    const tk::Vec3 f = t.forward();
    return glm::degrees(std::atan2(f.x, f.z));
}

// The heading of an object's axle (its right side), which spinning does not change.
inline float axleHeadingDegrees(const tk::Transform& t) {
    const tk::Vec3 r = t.right();
    return glm::degrees(std::atan2(-r.z, r.x));
}
