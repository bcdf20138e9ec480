#pragma once
#include "platform/core/Component.h"

// Moves or turns its object steadily along one of its own axes.
//
// The axis is read as a world direction and then applied in the object's own frame, so a
// turned object has it turned twice: unrotated it moves straight along its axis, turned a
// quarter turn it moves sideways, turned a half turn it moves along world +z again. Scenery
// is set up around that.
class BasicTransformation : public tk::Component {
    TK_COMPONENT(BasicTransformation, tk::Component)
public:
    enum class TRANSFORMATION_TYPE { ROTATION = 0, TRANSLATION = 1 };
    enum class DIRECTION { FORWARD = 0, RIGHT = 1, UP = 2 };

    void update() override;

    TRANSFORMATION_TYPE type = TRANSFORMATION_TYPE::TRANSLATION;
    DIRECTION direction = DIRECTION::FORWARD;
    float speed = 1; // degrees per second when turning, world units per second when moving
};
