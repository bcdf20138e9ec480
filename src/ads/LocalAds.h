#pragma once
// The local ad services: stand-ins for the three networks' SDKs on this platform. Loads
// complete in a later frame after a short delay, with a fill or the error "No fill"; full-screen
// adverts and banners are house adverts drawn over the game. They run in real time, so an
// advert shown over a paused game still counts down. Everything happens in the frame loop.
//
// Settings (content/settings/ads.json, group "adService"): loadDelay (seconds, default 0.5),
// closeDelay (seconds until an interstitial can be closed, default 3, at most 5) and
// videoLength (seconds of a rewarded video, default 15, at most 30). The setting "ads" =
// "nofill" (command line --ads nofill) makes every load fail.
#include "ads/AdServices.h"
#include "platform/core/Component.h"

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

class HouseAdvert;
class BannerAdvert;
class LocalAdMob;
class LocalAudienceNetwork;
class LocalZorvi;

class LocalAdServices : public tk::Component {
    TK_COMPONENT(LocalAdServices, tk::Component)
public:
    LocalAdServices();
    ~LocalAdServices() override;

    // The services of this engine, made on first use on an object that survives scene loads.
    static LocalAdServices& of(tk::Engine& engine);
    // The same, or null when nothing has asked for them yet.
    static LocalAdServices* find(const tk::Engine& engine);

    LocalAdMob& admob();
    LocalAudienceNetwork& audienceNetwork();
    LocalZorvi& zorvi();

    // Whether a load for this ad-unit or placement id fills.
    bool fills(const std::string& id) const;
    // Makes the loads of one id fail with "No fill" (or fill again).
    void setNoFill(const std::string& id, bool failing = true);

    float loadDelay() const;
    float closeDelay() const;
    float videoLength() const;
    // Layout units (what banners are placed in) per screen pixel.
    float layoutScale() const;

    // Runs `fn` in a later frame, once `seconds` of real time have passed.
    void later(float seconds, std::function<void()> fn);

    // Every call the game made to the services, in order, e.g. "AdMob: InterstitialAd.Show".
    const std::vector<std::string>& calls() const { return calls_; }
    void record(const std::string& call) { calls_.push_back(call); }

    // The full-screen adverts over the game now, oldest first, and the banners drawn now.
    std::vector<HouseAdvert*> adverts() const;
    std::vector<BannerAdvert*> banners() const;

    void update() override;

private:
    struct Job {
        long notBeforeFrame;
        double dueTime;
        std::function<void()> fn;
    };
    std::unique_ptr<LocalAdMob> admob_;
    std::unique_ptr<LocalAudienceNetwork> audienceNetwork_;
    std::unique_ptr<LocalZorvi> zorvi_;
    std::vector<Job> jobs_;
    std::vector<std::string> calls_;
    std::set<std::string> noFill_;
};

// Closes every advert shown over the game, one after the other, as their close or skip buttons
// would (a rewarded video closed so counts as skipped), until none is left. Adverts that a
// close brings up at once are closed too. Nothing shown: nothing happens.
void dismissAllAds(tk::Engine& engine);
