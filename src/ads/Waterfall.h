#pragma once
// A show request's order of networks: the first network with something ready is asked to show,
// and the request stops there. Every entry point of the ad manager is one row of data.
#include "ads/FullScreenRules.h"

#include <vector>

struct Waterfall {
    // What happens after the networks were tried.
    enum class Then {
        Nothing,
        ReloadAdmobAndSayNotReady,    // none was asked: reload AdMob, log the not-ready line
        ReloadAdmobUnlessAdmobShowed, // AdMob was not the one asked: reload AdMob, no log
        LoadAdmobVideo,               // none was asked: load the AdMob reward-based video
    };
    const char* entry;
    AdFormat format;
    bool newAudienceNetworkInterstitial = false; // replaced before anything is asked
    bool newAudienceNetworkVideo = false;
    std::vector<AdNetwork> order;
    Then then = Then::Nothing;
};
