#pragma once
// What happens on a drive, told to whatever shows it (the HUD, the follow camera), so that the
// truck and the level set-up know no screen and no camera. Raised at once, in the middle of the
// step that caused it, as the calls they replace were.
#include "platform/core/Event.h"

namespace tk { class Engine; }
class Player;

enum class MissionEvent {
    TruckReady,       // the level set-up has activated the chosen truck: cameras follow it
    EmptyAtDelivery,  // the truck reached the delivery point with an empty tanker
    FillingUp,        // the tanker has started filling at the oil station
    HurdleHit,        // a hurdle was hit during play
    Wrecked,          // the last life is gone
    LeftTheRoad,      // the truck fell into a dead area: cameras stop following it
};

// The mission's events of one game, owned by the engine: engine.service<MissionEvents>().
// Listeners subscribe when they wake and unsubscribe when they are destroyed.
class MissionEvents : public tk::Event<MissionEvent, Player&> {
public:
    explicit MissionEvents(tk::Engine&) {}
    // The truck knocked into something, by the knock's force (0 a tap .. 1 the hardest): the
    // follow camera trembles with it.
    tk::Event<float> knocks;
};
