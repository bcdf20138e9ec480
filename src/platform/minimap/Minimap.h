#pragma once
// The minimap: a camera high above the followed vehicle looks straight down (north, +z, at the
// top of its picture) and draws into a texture that a user-interface image shows; markers on
// that image stand for the things the map should point out (the vehicle, a station, a goal).
// Targets are found by tag, so the package needs nothing from the game.
#include "platform/core/Component.h"

#include <string>

namespace tk {

class Camera;

// Keeps its object above the followed object, looking down. The Camera on the same object
// (orthographic, drawing into a texture) does the drawing.
class MinimapCamera : public Component {
    TK_COMPONENT(MinimapCamera, Component)
public:
    std::string followTag = "Player";
    float height = 150;  // metres above the followed object

    void lateUpdate() override;
    // The followed object: the first active object with the tag.
    Object* target() const;
    // Half the height of the ground the map shows, in metres.
    float viewHalfSize() const;
};

// A marker on the map image: follows the first active object with its tag, hides while there
// is none, and (with clampToEdge) stays on the rim, pointing the way, when the object is off
// the map.
class MinimapMarker : public Component {
    TK_COMPONENT(MinimapMarker, Component)
public:
    Ref<MinimapCamera> mapCamera;
    std::string targetTag;
    bool clampToEdge = true;
    bool turnWithTarget = false;  // the vehicle's arrow shows its heading
    float edgeMargin = 18;        // canvas units kept from the rim when clamped

    void lateUpdate() override;

    // Where a world point lies on a map image of `mapSize` canvas units, as an offset from the
    // image's centre (y down), for a camera at `cameraPosition` showing `halfSize` metres either
    // side (north-up, square picture).
    static Vec2 mapOffset(const Vec3& world, const Vec3& cameraPosition, float halfSize, Vec2 mapSize);
    // An offset kept inside the image, `margin` from its rim, in the same direction.
    static Vec2 clampToRim(Vec2 offset, Vec2 mapSize, float margin);

private:
    Object* findTarget() const;
    Ref<Object> cached_;
};

} // namespace tk
