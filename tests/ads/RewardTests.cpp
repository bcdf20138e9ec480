// The reward for a rewarded video: only a video watched to its end earns it.
#include "AdsWorld.h"

#include <gtest/gtest.h>

namespace {

// Counts how often the reward event fires for one advert in a fresh world. Each row of the table
// readies a single network, so the request can go nowhere else, then ends the video in one of
// these ways: letting it run on, clicking its skip button, or dismissing all adverts. The reward
// must come once in the first case and not at all in the others. A second test removes the
// subscriber before the request.
enum class Ending { WatchedToTheEnd, Skipped, Dismissed };

TEST(RewardedVideo, OnlyAVideoWatchedToItsEndEarnsTheReward) {
    struct Row { const char* network; bool zorvi, audienceNetwork, admob; Ending ending; int rewards; };
    const std::vector<Row> rows = {
        {"Zorvi", 1, 0, 0, Ending::WatchedToTheEnd, 1},
        {"Zorvi", 1, 0, 0, Ending::Skipped, 0},
        {"Zorvi", 1, 0, 0, Ending::Dismissed, 0},
        {"Audience Network", 0, 1, 0, Ending::WatchedToTheEnd, 1},
        {"Audience Network", 0, 1, 0, Ending::Skipped, 0},
        {"AdMob", 0, 0, 1, Ending::WatchedToTheEnd, 1},
        {"AdMob", 0, 0, 1, Ending::Skipped, 0},
        {"AdMob", 0, 0, 1, Ending::Dismissed, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.network << " ending " << int(r.ending));
        AdsWorld w;
        w.ready(r.zorvi, r.audienceNetwork, r.admob);
        int rewards = 0;
        w.manager().OnUserEarnedRewardEvent.subscribe([&] { ++rewards; });
        w.manager().ShowRewVideoZorviAD();
        const auto shown = w.adverts();
        // This check stops the test, since shown[0] below would read past the end of an empty
        // list.
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0]->network(), r.network);
        ASSERT_EQ(shown[0]->kind(), HouseAdvert::Kind::RewardedVideo);
        w.seconds(2);
        switch (r.ending) {
        case Ending::WatchedToTheEnd: w.seconds(30); break;
        case Ending::Skipped: shown[0]->skipButton()->click(); break;
        case Ending::Dismissed: dismissAllAds(w.e()); break;
        }
        w.frames(2);
        EXPECT_EQ(rewards, r.rewards);
        EXPECT_TRUE(w.adverts().empty());
    }
}

TEST(RewardedVideo, AnUnsubscribedListenerHearsNothing) {
    AdsWorld w;
    w.ready(true, false, false);
    int heard = 0;
    const auto token = w.manager().OnUserEarnedRewardEvent.subscribe([&] { ++heard; });
    w.manager().OnUserEarnedRewardEvent.unsubscribe(token);
    w.manager().ShowRewVideoZorviAD();
    // Nothing is clicked here, so the video runs on as in the first ending above, and the count
    // must stay at zero because the subscription is gone.
    w.seconds(31);
    EXPECT_EQ(heard, 0);
}

} // namespace
