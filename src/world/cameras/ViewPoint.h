#pragma once
#include "platform/core/Component.h"

// Puts its camera where the settings "view.from" and "view.to" say ("x y z" each), looking from
// one to the other: fixed views of the world for screenshots and for looking round the content.
class ViewPoint : public tk::Component {
    TK_COMPONENT(ViewPoint, tk::Component)
public:
    void start() override;
};
