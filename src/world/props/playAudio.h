#pragma once
#include "platform/core/Component.h"
#include "platform/core/Object.h"

// Shows an object only while one of eight tracked objects is within 30 world units of this one.
class playAudio : public tk::Component {
    TK_COMPONENT(playAudio, tk::Component)
public:
    static constexpr float kRange = 30;

    tk::TransformRef player, player1, player2, player3, player4, player5, player6, player7;
    tk::Ref<tk::Object> aa;

    void update() override;
};
