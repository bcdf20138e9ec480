#include "support/TestWorld.h"

#include <gtest/gtest.h>

// findWithTag answers from the engine's index of tags; these are the cases where an index can
// drift from the scene: several holders, inactive or dying holders, tags set again, objects gone.
TEST(Tags, FindWithTagGivesTheFirstActiveHolderInTreeOrder) {
    TestWorld w;
    tk::Object* a = w.object("A");
    tk::Object* b = w.object("B");
    tk::Object* bChild = w.object("BChild", b);
    tk::Object* aChild = w.object("AChild", a);
    // Tagged in another order than the tree's: the tree decides.
    bChild->tag = "Goal";
    aChild->tag = "Goal";
    b->tag = "Goal";
    EXPECT_EQ(w->findWithTag("Goal"), aChild);

    a->setActive(false); // a parent switched off hides its child
    EXPECT_EQ(w->findWithTag("Goal"), b);
    w->destroy(b);       // on its way out at the end of the frame: neither it nor its child counts
    EXPECT_EQ(w->findWithTag("Goal"), nullptr);
    w.frames(1);
    a->setActive(true);
    EXPECT_EQ(w->findWithTag("Goal"), aChild);

    aChild->tag = "Station"; // a new tag leaves the old one's list
    EXPECT_EQ(w->findWithTag("Goal"), nullptr);
    EXPECT_EQ(w->findWithTag("Station"), aChild);
    w->destroy(a);
    w.frames(1);
    EXPECT_EQ(w->findWithTag("Station"), nullptr);
    EXPECT_EQ(w->findWithTag(""), nullptr);
}

TEST(Tags, ReparentedHoldersAreFoundInTheirNewPlace) {
    TestWorld w;
    tk::Object* first = w.object("First");
    tk::Object* second = w.object("Second");
    tk::Object* x = w.object("X", second);
    tk::Object* y = w.object("Y", first);
    x->tag = "Player";
    y->tag = "Player";
    EXPECT_EQ(w->findWithTag("Player"), y);
    x->setParent(first); // after y among first's children
    EXPECT_EQ(w->findWithTag("Player"), y);
    y->setParent(second);
    EXPECT_EQ(w->findWithTag("Player"), x);
}
