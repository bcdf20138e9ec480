#pragma once
#include "platform/core/Component.h"

// Whatever drives into its trigger volume switches the object `aa` on.
class OnFloor : public tk::Component {
    TK_COMPONENT(OnFloor, tk::Component)
public:
    tk::Ref<tk::Object> aa;
    void onTriggerEnter(tk::Collider& other) override;
};
