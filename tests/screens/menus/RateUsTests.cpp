/*
 * Runs a five-star rating dialog on the engine's clock. The fixture builds the dialog with its
 * stars and thank-you object as children, and the tests press ratings and then step frames to find
 * when the dialog closes. URLs the dialog opens are collected in a list, which shows which ratings
 * lead to the store.
 */
#include "MenuWorld.h"

#include "screens/RateUS.h"

namespace {

class RateUs : public MenuWorld {
protected:
    void SetUp() override {
        MenuWorld::SetUp();
        w->settings["storeURL"] = "https://store.example/tanker";
        w->openURLHandler = [this](const std::string& url) { opened.push_back(url); };
        dialog = w.object("RateUs");
        // Kept inactive until the thank-you object and the star list are set, so the component
        // first wakes with its references in place.
        dialog->setActive(false);
        tk::Object* thanks = w.object("ThankYou", dialog);
        for (int i = 0; i < 5; ++i) stars.push_back(w.object("Star" + std::to_string(i + 1), dialog));
        rate = dialog->addComponent<RateUS>();
        rate->ThankYou.reset(thanks);
        for (auto* s : stars) rate->YellowStars.emplace_back(s);
        dialog->setActive(true);
    }
    int lit() {
        int n = 0;
        for (auto* s : stars) n += s->activeSelf();
        return n;
    }
    tk::Object* dialog = nullptr;
    std::vector<tk::Object*> stars;
    RateUS* rate = nullptr;
    std::vector<std::string> opened;
};

TEST_F(RateUs, EachRatingLightsItsStarsThanksAndClosesTwoSecondsLater) {
    using Press = void (RateUS::*)();
    const std::tuple<Press, int, bool> cases[] = {
        {&RateUS::Rate1, 1, false}, {&RateUS::Rate2, 2, false}, {&RateUS::Rate3, 3, false},
        {&RateUS::Rate4, 4, true}, {&RateUS::Rate5, 5, true},
    };
    for (auto [press, n, store] : cases) {
        opened.clear();
        // From the second pass on, the dialog was closed by the pass before, so this opening must
        // also put out the old stars and hide the thanks.
        dialog->setActive(true);
        EXPECT_EQ(lit(), 0) << "opens with no stars lit";
        EXPECT_FALSE(rate->ThankYou->activeSelf());
        (rate->*press)();
        EXPECT_FALSE(clicked()) << "ratings make no click";
        EXPECT_EQ(lit(), n);
        EXPECT_TRUE(rate->ThankYou->activeSelf());
        EXPECT_EQ(opened, store ? std::vector<std::string>{"https://store.example/tanker"} : std::vector<std::string>{}) << n;
        w.seconds(1.9f);
        EXPECT_TRUE(dialog->activeSelf()) << n;
        w.seconds(0.2f);
        EXPECT_FALSE(dialog->activeSelf()) << n;
    }
}

TEST_F(RateUs, ASecondRatingWithinTheTwoSecondsKeepsTheFirstCloseTime) {
    rate->Rate4();
    w.seconds(1);
    rate->Rate2();
    EXPECT_EQ(lit(), 4);
    EXPECT_EQ(opened.size(), 1u);
    // This is 2.1 seconds after the first rating but only 1.1 after the second, so a restarted
    // timer would still hold the dialog open.
    w.seconds(1.1f);
    EXPECT_FALSE(dialog->activeSelf());
}

TEST_F(RateUs, TheCloseWaitsInScaledTime) {
    rate->Rate3();
    // The helper counts unscaled time, so five seconds of frames pass here while scaled time
    // stands still.
    w->time().timeScale = 0;
    w.seconds(5);
    EXPECT_TRUE(dialog->activeSelf());
    w->time().timeScale = 1;
    w.seconds(2.1f);
    EXPECT_FALSE(dialog->activeSelf());
}

} // namespace
