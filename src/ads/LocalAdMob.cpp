/*
 * Stands in for AdMob with adverts drawn by the game itself: interstitials, one shared rewarded
 * video and banners. Each ad object records the calls made on it, and a load waits for the host's
 * delay before it raises loaded or, when the host gives no fill, failed. Showing opens a
 * HouseAdvert or BannerAdvert whose callbacks are turned into AdMob events. Pending loads hold
 * their ad object strongly so that it lives until the result, while the drawn adverts hold it
 * weakly. Calls that need the host do nothing once it is gone.
 */
#include "ads/LocalAdMob.h"

#include "ads/BannerAdvert.h"
#include "ads/HouseAdvert.h"
#include "ads/LocalAds.h"
#include "platform/core/Engine.h"

namespace {

const char* const kNoFill = "No fill";

// Anchors run from 0 to 1, left to right and top to bottom, so a medium rectangle at BottomLeft is
// 300 by 250 at anchor {0, 1}.
adui::Place bannerPlace(admob::AdSize size, admob::AdPosition position) {
    const tk::Vec2 extent = size == admob::AdSize::MediumRectangle ? tk::Vec2{300, 250} : tk::Vec2{320, 50};
    tk::Vec2 anchor{0.5f, 0};
    switch (position) {
    case admob::AdPosition::Top: anchor = {0.5f, 0}; break;
    case admob::AdPosition::Bottom: anchor = {0.5f, 1}; break;
    case admob::AdPosition::TopLeft: anchor = {0, 0}; break;
    case admob::AdPosition::TopRight: anchor = {1, 0}; break;
    case admob::AdPosition::BottomLeft: anchor = {0, 1}; break;
    case admob::AdPosition::BottomRight: anchor = {1, 1}; break;
    case admob::AdPosition::Center: anchor = {0.5f, 0.5f}; break;
    }
    return adui::at(anchor, extent);
}

const char* sizeName(admob::AdSize s) { return s == admob::AdSize::MediumRectangle ? "MediumRectangle" : "Banner"; }

const char* positionName(admob::AdPosition p) {
    switch (p) {
    case admob::AdPosition::Top: return "Top";
    case admob::AdPosition::Bottom: return "Bottom";
    case admob::AdPosition::TopLeft: return "TopLeft";
    case admob::AdPosition::TopRight: return "TopRight";
    case admob::AdPosition::BottomLeft: return "BottomLeft";
    case admob::AdPosition::BottomRight: return "BottomRight";
    case admob::AdPosition::Center: return "Center";
    }
    // Reached only by a value outside the enumeration.
    return "?";
}

// An interstitial for a single showing. Its state goes from Idle through Loading, Loaded and
// Showing to Shown, and nothing leads back from there, so the next advert needs a new object. Only
// a failed load returns to Idle. Destroy works from any state and is final.
class Interstitial : public admob::InterstitialAd, public std::enable_shared_from_this<Interstitial> {
public:
    Interstitial(LocalAdServices& host, std::string id) : host_(&host), id_(std::move(id)) {}

    void LoadAd(const admob::AdRequest&) override {
        LocalAdServices* host = host_.get();
        if (!host) return;
        host->record("AdMob: InterstitialAd.LoadAd " + id_);
        // The call is recorded even when it is ignored, as happens in any state but Idle.
        if (state_ != State::Idle) return;
        state_ = State::Loading;
        // Whether the ad fills is decided here, at the request, and not when the delay ends. The
        // shared pointer keeps the ad alive until then.
        host->later(host->loadDelay(), [self = shared_from_this(), fill = host->fills(id_)] {
            // Destroy during the delay changes the state, and the result is then dropped without
            // an event.
            if (self->state_ != State::Loading) return;
            if (fill) {
                // Set before the event, so that a handler can call Show straight away.
                self->state_ = State::Loaded;
                self->OnAdLoaded.raise();
            } else {
                // Back to Idle before the event, so that a handler can try LoadAd again.
                self->state_ = State::Idle;
                self->OnAdFailedToLoad.raise({kNoFill});
            }
        });
    }
    bool IsLoaded() const override { return state_ == State::Loaded; }
    void Show() override {
        LocalAdServices* host = host_.get();
        if (!host) return;
        host->record("AdMob: InterstitialAd.Show");
        if (state_ != State::Loaded) return;
        state_ = State::Showing;
        // Weak, so an advert on screen does not keep alive an ad object that its owner has let go.
        std::weak_ptr<Interstitial> weak = weak_from_this();
        HouseAdvert::Options o;
        o.network = "AdMob";
        o.closeDelay = host->closeDelay();
        o.onClick = [weak] { if (auto self = weak.lock()) self->OnAdLeavingApplication.raise(); };
        o.onClosed = [weak](bool) {
            auto self = weak.lock();
            if (!self || self->state_ != State::Showing) return;
            self->state_ = State::Shown;
            self->OnAdClosed.raise();
        };
        advert_.reset(&HouseAdvert::open(*host, std::move(o)));
        // Queued, not raised inside Show. An ad closed or destroyed before its turn raises no
        // opening event.
        host->later(0, [weak] { if (auto self = weak.lock(); self && self->state_ == State::Showing) self->OnAdOpening.raise(); });
    }
    void Destroy() override {
        if (LocalAdServices* host = host_.get()) host->record("AdMob: InterstitialAd.Destroy");
        if (state_ == State::Destroyed) return;
        // Changed before the advert is removed. Since remove makes no callback, destroying a
        // showing ad does not raise OnAdClosed.
        state_ = State::Destroyed;
        if (HouseAdvert* a = advert_.get()) a->remove();
    }

private:
    enum class State { Idle, Loading, Loaded, Showing, Shown, Destroyed };
    tk::Ref<LocalAdServices> host_;
    std::string id_;
    State state_ = State::Idle;
    tk::Ref<HouseAdvert> advert_;
};

// The rewarded video is reused for one showing after another, so it keeps three flags in place of
// a one-way state. loaded_ is used up by Show, which lets the next video load while the current
// one is still playing.
class RewardBasedVideo : public admob::RewardBasedVideoAd, public std::enable_shared_from_this<RewardBasedVideo> {
public:
    explicit RewardBasedVideo(LocalAdServices& host) : host_(&host) {}

    void LoadAd(const admob::AdRequest&, const std::string& adUnitId) override {
        LocalAdServices* host = host_.get();
        if (!host) return;
        host->record("AdMob: RewardBasedVideoAd.LoadAd " + adUnitId);
        // One video at a time: a load while one is loading or ready changes nothing.
        if (loading_ || loaded_) return;
        loading_ = true;
        host->later(host->loadDelay(), [self = shared_from_this(), fill = host->fills(adUnitId)] {
            // Cleared before either event, so that a handler can request another load after a
            // failure.
            self->loading_ = false;
            if (fill) {
                self->loaded_ = true;
                self->OnAdLoaded.raise();
            } else {
                self->OnAdFailedToLoad.raise({kNoFill});
            }
        });
    }
    bool IsLoaded() const override { return loaded_; }
    void Show() override {
        LocalAdServices* host = host_.get();
        if (!host) return;
        host->record("AdMob: RewardBasedVideoAd.Show");
        // While one video plays, a second Show is ignored and a video loaded meanwhile stays
        // ready.
        if (!loaded_ || showing_) return;
        loaded_ = false;
        showing_ = true;
        std::weak_ptr<RewardBasedVideo> weak = weak_from_this();
        HouseAdvert::Options o;
        o.kind = HouseAdvert::Kind::RewardedVideo;
        o.network = "AdMob";
        o.length = host->videoLength();
        o.onClick = [weak] { if (auto self = weak.lock()) self->OnAdLeavingApplication.raise(); };
        o.onCompleted = [weak] {
            if (auto self = weak.lock()) {
                // The reward is fixed at 1 coins. HouseAdvert calls this only when the countdown
                // runs out, and before onClosed, so the events come as rewarded, completed,
                // closed; a skipped video raises closed alone.
                self->OnAdRewarded.raise({"coins", 1});
                self->OnAdCompleted.raise();
            }
        };
        o.onClosed = [weak](bool) {
            if (auto self = weak.lock()) {
                // Cleared first, so that a handler of the closed event can show the next video if
                // one is loaded.
                self->showing_ = false;
                self->OnAdClosed.raise();
            }
        };
        HouseAdvert::open(*host, std::move(o));
        host->later(0, [weak] {
            if (auto self = weak.lock()) {
                self->OnAdOpening.raise();
                self->OnAdStarted.raise();
            }
        });
    }

private:
    tk::Ref<LocalAdServices> host_;
    bool loading_ = false, loaded_ = false, showing_ = false;
};

// A banner draws itself as soon as it loads, unless it is hidden. Hidden and loaded are tracked
// apart: a load that ends while hidden is remembered, and Show draws it later.
class Banner : public admob::BannerView, public std::enable_shared_from_this<Banner> {
public:
    Banner(LocalAdServices& host, std::string id, admob::AdSize size, admob::AdPosition position)
        : host_(&host), id_(std::move(id)), size_(size), position_(position) {}

    void LoadAd(const admob::AdRequest&) override {
        LocalAdServices* host = host_.get();
        if (!host) return;
        host->record(std::string("AdMob: BannerView.LoadAd ") + id_ + " " + sizeName(size_) + " " + positionName(position_));
        if (destroyed_ || loading_) return;
        loading_ = true;
        host->later(host->loadDelay(), [self = shared_from_this(), fill = host->fills(id_)] {
            self->loading_ = false;
            // Destroyed while loading: no drawing and no event.
            if (self->destroyed_) return;
            if (!fill) {
                self->OnAdFailedToLoad.raise({kNoFill});
                return;
            }
            self->loaded_ = true;
            if (!self->hidden_) self->draw();
            self->OnAdLoaded.raise();
        });
    }
    void Show() override {
        hidden_ = false;
        // Does nothing if the banner is already on screen. If it has not loaded yet, clearing
        // hidden_ is enough, because the load will draw it.
        if (loaded_ && !destroyed_ && !drawn_.get()) draw();
    }
    void Hide() override {
        hidden_ = true;
        if (BannerAdvert* b = drawn_.get()) b->remove();
        // Dropping the reference lets a later Show draw the banner again.
        drawn_.reset();
    }
    void Destroy() override {
        if (LocalAdServices* host = host_.get()) host->record("AdMob: BannerView.Destroy " + id_);
        if (destroyed_) return;
        // Final: Show and LoadAd both check this flag, so the banner cannot come back after Hide
        // takes it down.
        destroyed_ = true;
        Hide();
    }

private:
    void draw() {
        LocalAdServices* host = host_.get();
        if (!host) return;
        BannerAdvert& b = BannerAdvert::open(*host, "AdMob", id_, bannerPlace(size_, position_));
        std::weak_ptr<Banner> weak = weak_from_this();
        b.onClick = [weak] { if (auto self = weak.lock()) self->OnAdLeavingApplication.raise(); };
        // Kept so that Hide can find the drawn banner and Show can tell that one exists.
        drawn_.reset(&b);
    }
    tk::Ref<LocalAdServices> host_;
    std::string id_;
    admob::AdSize size_;
    admob::AdPosition position_;
    bool loading_ = false, loaded_ = false, hidden_ = false, destroyed_ = false;
    tk::Ref<BannerAdvert> drawn_;
};

} // namespace

void LocalAdMob::Initialize(const std::string& appId) { host_.record("AdMob: MobileAds.Initialize " + appId); }

std::shared_ptr<admob::InterstitialAd> LocalAdMob::newInterstitialAd(const std::string& adUnitId) {
    return std::make_shared<Interstitial>(host_, adUnitId);
}

std::shared_ptr<admob::RewardBasedVideoAd> LocalAdMob::rewardBasedVideoInstance() {
    // Created on first use and then handed to every caller, so they all share its handlers and its
    // loaded state.
    if (!rewardBasedVideo_) rewardBasedVideo_ = std::make_shared<RewardBasedVideo>(host_);
    return rewardBasedVideo_;
}

std::shared_ptr<admob::BannerView> LocalAdMob::newBannerView(const std::string& adUnitId, admob::AdSize size,
                                                             admob::AdPosition position) {
    return std::make_shared<Banner>(host_, adUnitId, size, position);
}
