#pragma once
#include "platform/core/Component.h"
#include "platform/core/FieldReader.h"
#include "platform/physics/VehicleInputs.h"

namespace tk {
class DriveControls;
class VehicleController;
} // namespace tk

// Who drives the truck: each frame it gathers the player's controls (keyboard and controller
// always, and the on-screen controls of the steering mode: 1 arrow buttons, 2 tilt, 3 a
// steering wheel, each with pedals), or the autopilot's alone, and hands them to the truck's
// VehicleController. The game sets the steering mode when the truck starts; the controls
// button moves it on and the game keeps the choice for the next drive.
class TruckDriver : public tk::Component {
    TK_COMPONENT(TruckDriver, tk::Component)
public:
    tk::Ref<tk::DriveControls> controls; // the on-screen controls; found in the scene when unset
    float tiltFullLock = 0.4f;           // tilt (in g) that gives full lock

    void start() override;
    void update() override;

    int controlsType() const { return controlsType_; }
    // 1, 2 or 3; anything else is 1. Tilt steering starts from the pose the device is held in.
    void setControlsType(int type);
    // Moves the steering mode on (3 goes back to 1) and keeps it in the game state.
    void CycleControls();

    void setAutopilot(bool on) { autopilot_ = on; }
    bool autopilot() const { return autopilot_; }
    void setAutopilotInput(const tk::VehicleInputs& in) { autopilotInputs_ = in; }

    // What the truck was told this frame, and the horn pressed this frame.
    const tk::VehicleInputs& inputs() const { return inputs_; }
    bool hornPressed() const { return hornPressed_; }
    tk::VehicleController* vehicle() const;

private:
    void findControls();
    tk::VehicleInputs gather();
    int controlsType_ = 1;
    bool autopilot_ = false;
    bool hornPressed_ = false;
    int framesWithoutControls_ = 0;
    tk::VehicleInputs inputs_, autopilotInputs_;
};
