#pragma once
#include "platform/core/Component.h"
#include "platform/ui/Graphic.h"

#include <vector>

class SelectionMenu;

// The showroom's card of the truck on show: its speed, acceleration and handling as bars worked
// out from its own tuning (so a retuned truck shows its new figures), and, while it is locked, a
// grey SELECT that says LOCKED and how to unlock the truck.
class TruckStats : public tk::Component {
    TK_COMPONENT(TruckStats, tk::Component)
public:
    tk::Ref<SelectionMenu> menu;
    tk::Ref<tk::Image> speedBar, accelerationBar, handlingBar;
    tk::Ref<tk::Image> selectFace, selectIcon;
    tk::Ref<tk::Text> selectCaption, unlockHint;
    std::vector<int> unlockLevels;  // per truck, the level whose completion unlocks it (0: none)
    // The figures that fill a bar from empty to full.
    tk::Vec2 speedRange{60, 100};          // top speed, km/h
    tk::Vec2 accelerationRange{1.2f, 2.4f}; // engine force per mass, m/s^2
    tk::Vec2 handlingRange{5.5f, 8.5f};    // grip x anti-roll stiffness per tonne
    tk::Color selectColor{0.2f, 0.72f, 0.36f, 1};
    tk::Color lockedColor{0.42f, 0.45f, 0.5f, 1};

    struct Rating {
        float speed = 0, acceleration = 0, handling = 0;  // 0..1 each
    };
    // The bars of a truck (the showroom model's object), from its vehicle and body tuning.
    Rating rate(const tk::Object& truck) const;

    void update() override;

private:
    void refresh();
    int shownIndex_ = -1;
    int shownLocked_ = -1;
};
