#pragma once
#include "platform/core/Component.h"

// A breakable bit of scenery: whatever drives into its trigger volume destroys the object `a`.
class box : public tk::Component {
    TK_COMPONENT(box, tk::Component)
public:
    tk::Ref<tk::Object> a;
    void onTriggerEnter(tk::Collider& other) override;
};
