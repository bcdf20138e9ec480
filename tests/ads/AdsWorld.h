#pragma once
// A small world for the ad tests: the ad settings of the game's content, one ad manager on an
// object of its own, the local ad services, and helpers to read what was asked of them.
#include "ads/AdsManager.h"
#include "ads/BannerAdvert.h"
#include "ads/HouseAdvert.h"
#include "ads/LocalAdMob.h"
#include "ads/LocalAds.h"
#include "ads/LocalAudienceNetwork.h"
#include "ads/LocalZorvi.h"
#include "core/GameManager.h"
#include "platform/ui/Button.h"
#include "support/TestWorld.h"

#include <fstream>
#include <string>
#include <vector>

struct AdsWorld : TestWorld {
    explicit AdsWorld(std::filesystem::path content = std::filesystem::path(TANKER_SOURCE_DIR) / "content")
        : TestWorld(std::move(content)) {
        GameManager::resetStatics();
        AdsManager::resetStatics();
        std::ifstream in(std::filesystem::path(TANKER_SOURCE_DIR) / "content/settings/ads.json");
        tk::Json j = tk::Json::parse(in);
        for (auto it = j.begin(); it != j.end(); ++it) e().settings[it.key()] = it.value();
        // The exact sequences of the show policy hold with no least gap between interstitials;
        // the tests of the gap set their own.
        setGap(0);
    }
    void setGap(double seconds) { e().settings["ads.minInterstitialGap"] = seconds; }
    ~AdsWorld() { AdsManager::resetStatics(); }

    // The ad manager, created (its creation step runs at once) but not yet through a frame.
    AdsManager& manager() {
        if (!manager_) manager_ = object("AdsManager")->addComponent<AdsManager>();
        return *manager_;
    }
    LocalAdServices& services() { return LocalAdServices::of(e()); }

    // Which networks have something to show: failing ids never fill.
    void ready(bool zorvi, bool audienceNetwork, bool admob) {
        AdsManager& m = manager();
        services().setNoFill("video", !zorvi);
        services().setNoFill("rewardedVideo", !zorvi);
        services().setNoFill(m.FbAdId, !audienceNetwork);
        services().setNoFill(m.FbRewardedID, !audienceNetwork);
        services().setNoFill(m.AndroidInstID, !admob);
        services().setNoFill(m.AndroidRewardedID, !admob);
        seconds(1); // the first frame's loads, and Zorvi's own, have come back
    }

    // Calls and log lines from a mark on.
    size_t callMark() { return services().calls().size(); }
    size_t logMark() { return e().log().size(); }
    std::vector<std::string> callsSince(size_t mark) {
        const auto& c = services().calls();
        return {c.begin() + long(mark), c.end()};
    }
    // The manager's lines from a mark on (the local services' own "House advert opened" lines left out).
    std::vector<std::string> logSince(size_t mark) {
        const auto& l = e().log().lines();
        std::vector<std::string> out;
        for (auto it = l.begin() + long(mark); it != l.end(); ++it)
            if (!it->starts_with("House advert opened: ")) out.push_back(*it);
        return out;
    }
    int countCalls(const std::string& call) {
        int n = 0;
        for (const auto& c : services().calls()) n += c == call;
        return n;
    }

    std::vector<HouseAdvert*> adverts() { return services().adverts(); }

    AdsManager* manager_ = nullptr;
};
