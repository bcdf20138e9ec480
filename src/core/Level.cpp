/*
 * Finds a level's start, finish and route by the names of its child objects, so renaming one of
 * those children in the content breaks the link.
 */
#include "core/Level.h"

#include "core/Timer.h"
#include "platform/core/Object.h"

TK_REGISTER(Level) {
    t.field("LevelTime", &Level::LevelTime, 0.0f, Timer::kLongest);
}

void Level::awake() {
    // Direct children only: a level's own points, never those of a nested prefab.
    auto direct = [this](const char* name) -> tk::Object* {
        // The first child with the name wins if there are duplicates.
        for (size_t i = 0; i < gameObject().childCount(); ++i)
            if (gameObject().child(i)->name == name) return gameObject().child(i);
        return nullptr;
    };
    spawn_.reset(direct("PlayerSpawningPoint"));
    finish_.reset(direct("FinishPoint"));
}

tk::Transform* Level::playerSpawningPoint() const {
    tk::Object* o = spawn_.get();
    return o ? &o->transform : nullptr;
}

tk::Transform* Level::FinishPoint() const {
    tk::Object* o = finish_.get();
    return o ? &o->transform : nullptr;
}

std::vector<tk::Vec3> Level::route() const {
    std::vector<tk::Vec3> points;
    // Looked up on each call, unlike the two points kept by awake(); a missing "Route" gives an
    // empty list, not an error.
    tk::Object* r = gameObject().find("Route");
    if (!r) return points;
    for (size_t i = 0; i < r->childCount(); ++i) points.push_back(r->child(i)->transform.position());
    return points;
}
