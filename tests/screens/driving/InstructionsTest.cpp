// The first drive's instructions: the next step, gone once done, never over the hurdle warning.
#include "core/driving/DrivingFixture.h"
#include "screens/MissionInstructions.h"

namespace {

class Instructions : public DrivingScene {
protected:
    // Puts the panel's two labels into the loaded scene and wires the component by hand, with
    // short texts the tests can tell apart. Call it after load(), since it looks up scene objects.
    MissionInstructions* build() {
        tk::Object* panel = obj("Canvas/HUD/Instructions");
        step = w.object("Step", panel)->addComponent<tk::Text>();
        hint = w.object("Hint", panel)->addComponent<tk::Text>();
        auto* ins = obj("Canvas/HUD")->addComponent<MissionInstructions>();
        ins->panel.reset(panel);
        ins->step.reset(step);
        ins->hint.reset(hint);
        ins->warning.reset(obj("Canvas/HUD/Danger"));
        ins->fillStep = "FILL";
        ins->fillHint = "fill hint";
        ins->deliverStep = "DELIVER";
        ins->deliverHint = "deliver hint";
        ins->deliverSeconds = 3;
        return ins;
    }
    tk::Text* step = nullptr;
    tk::Text* hint = nullptr;
};

} // namespace

TEST_F(Instructions, SayTheNextStepStepAsideForTheWarningAndGoOnceDone) {
    load();
    MissionInstructions* ins = build();
    ins->begin();
    w.frames(1);
    EXPECT_TRUE(active("Canvas/HUD/Instructions"));
    EXPECT_EQ(step->text, "FILL");
    EXPECT_EQ(hint->text, "fill hint");

    // The test switches the warning itself, so no hurdle is needed. Hiding for it is temporary:
    // the step returns on the frame after the warning goes.
    obj("Canvas/HUD/Danger")->setActive(true);
    w.frames(1);
    EXPECT_FALSE(active("Canvas/HUD/Instructions")) << "the warning is never covered";
    obj("Canvas/HUD/Danger")->setActive(false);
    w.frames(1);
    EXPECT_TRUE(active("Canvas/HUD/Instructions"));

    player()->IsTankerFull = true;
    w.frames(1);
    EXPECT_EQ(step->text, "DELIVER");
    EXPECT_TRUE(ins->showing());
    // Just past deliverSeconds, which build() set to 3.
    w.seconds(3.1f);
    EXPECT_FALSE(active("Canvas/HUD/Instructions"));
    EXPECT_FALSE(ins->showing());
    w.seconds(1);
    EXPECT_FALSE(active("Canvas/HUD/Instructions")) << "once gone, gone for the drive";
}

TEST_F(Instructions, TheDeliveryStepWaitsUntilTheFillEnds) {
    load();
    MissionInstructions* ins = build();
    ins->begin();
    touch("Station/Trigger");
    // The fill is still running after 2 s and over by 6 s. The step must not change before it
    // ends, and the panel still showing at the end means the delivery step's 3 s had not run out.
    w.seconds(2);
    ASSERT_TRUE(hud()->isRefilling());
    EXPECT_EQ(step->text, "FILL") << "still at the pump";
    w.seconds(4);
    ASSERT_FALSE(hud()->isRefilling());
    EXPECT_EQ(step->text, "DELIVER");
    EXPECT_TRUE(active("Canvas/HUD/Instructions"));
}
