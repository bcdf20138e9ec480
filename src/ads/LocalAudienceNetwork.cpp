/*
 * Plays the part of the Audience Network with interstitials, rewarded videos and banner views
 * drawn as house adverts. Each ad object is a small state machine: LoadAd starts a delayed job,
 * its result moves the ad to Loaded or back to Idle, and Show works only from Loaded. Results
 * reach the game through the ad's callback members, and only while the object given to Register
 * still exists. The two full-screen kinds share their logic in FullScreenAd, while View has its
 * own, because a banner can be shown again and moved.
 */
#include "ads/LocalAudienceNetwork.h"

#include "ads/BannerAdvert.h"
#include "ads/HouseAdvert.h"
#include "ads/LocalAds.h"
#include "platform/core/Engine.h"

#include <sstream>

namespace {

const char* const kNoFill = "No fill";

// Calls a callback through the object the ad was registered with, if it is still there.
// A copy is called: the callback may replace itself.
template <class... A>
void deliver(const tk::Ref<tk::Object>& registered, const std::function<void(A...)>& callback, A... args) {
    // An ad that was never registered, or whose object has been destroyed, drops its events
    // silently.
    if (!registered.get() || !callback) return;
    auto f = callback;
    f(args...);
}

// Stream formatting leaves out trailing zeros, so 100.0 is logged as "100" and 12.5 as "12.5".
std::string number(double v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

// What the interstitial and the rewarded video share: load, show, dispose.
template <class Self>
class FullScreenAd : public std::enable_shared_from_this<Self> {
protected:
    FullScreenAd(LocalAdServices& host, std::string id, const char* what) : host_(&host), id_(std::move(id)), what_(what) {}

    void load() {
        LocalAdServices* host = host_.get();
        if (!host) return;
        // Recorded before the state is checked, so the log also shows calls that have no effect.
        host->record(std::string("Audience Network: ") + what_ + ".LoadAd " + id_);
        // Only an idle ad loads. A failed load returns to Idle and may be tried again, but an ad
        // that has been shown never does, so another showing needs a new object.
        if (state_ != State::Idle) return;
        state_ = State::Loading;
        // The job holds a shared pointer, which keeps the ad alive until the result is in. Whether
        // it fills is settled now, not when the job runs, so a setNoFill in between affects only
        // later loads.
        host->later(host->loadDelay(), [self = this->shared_from_this(), fill = host->fills(id_)] {
            // A Dispose during the wait has changed the state, and the result is then dropped.
            if (self->state_ != State::Loading) return;
            // The state changes before the callback, so the game can call Show, or LoadAd after a
            // failure, from inside it.
            self->state_ = fill ? State::Loaded : State::Idle;
            self->loaded(fill);
        });
    }
    bool show(HouseAdvert::Kind kind) {
        LocalAdServices* host = host_.get();
        if (!host) return false;
        host->record(std::string("Audience Network: ") + what_ + ".Show " + id_);
        if (state_ != State::Loaded) return false;
        state_ = State::Showing;
        // The advert's callbacks hold the ad weakly: a showing advert doesn't keep it alive, and
        // once the game has let go of it they do nothing.
        std::weak_ptr<Self> weak = this->weak_from_this();
        HouseAdvert::Options o;
        o.kind = kind;
        o.network = "Audience Network";
        o.closeDelay = host->closeDelay();
        o.length = host->videoLength();
        o.onClick = [weak] { if (auto self = weak.lock()) self->clicked(); };
        o.onCompleted = [weak] { if (auto self = weak.lock()) self->completed(); };
        // The completed flag isn't needed, as a finished video has already been reported through
        // onCompleted. The state check covers a Dispose made in that completion callback: the
        // advert still goes on to close, but the game gets no close events for a disposed ad.
        o.onClosed = [weak](bool) {
            auto self = weak.lock();
            if (!self || self->state_ != State::Showing) return;
            self->state_ = State::Shown;
            self->closed();
        };
        advert_.reset(&HouseAdvert::open(*host, std::move(o)));
        // The impression comes a frame later, after Show has returned, and is dropped if the
        // advert has closed or been disposed of by then.
        host->later(0, [weak] { if (auto self = weak.lock(); self && self->state_ == State::Showing) self->impression(); });
        return true;
    }
    void dispose() {
        if (LocalAdServices* host = host_.get()) host->record(std::string("Audience Network: ") + what_ + ".Dispose");
        if (state_ == State::Disposed) return;
        // Remembered before the state is overwritten, as it decides whether the activity's end
        // still has to be reported.
        const bool wasShowing = state_ == State::Showing;
        state_ = State::Disposed;
        // HouseAdvert::remove makes no callback, so no close events follow.
        if (HouseAdvert* a = advert_.get()) a->remove();
        // Released while on screen: its activity ends without a close.
        if (wasShowing) static_cast<Self*>(this)->activityDestroyed();
    }
    bool valid() const { return state_ == State::Loaded; }

    enum class State { Idle, Loading, Loaded, Showing, Shown, Disposed };
    tk::Ref<LocalAdServices> host_;
    tk::Ref<tk::Object> registered_;
    std::string id_;
    const char* what_;
    State state_ = State::Idle;
    tk::Ref<HouseAdvert> advert_;

};

class Interstitial : public fan::InterstitialAd, public FullScreenAd<Interstitial> {
public:
    Interstitial(LocalAdServices& host, std::string id) : FullScreenAd(host, std::move(id), "InterstitialAd") {}
    const std::string& PlacementId() const override { return id_; }
    void Register(tk::Object& object) override { registered_.reset(&object); }
    void LoadAd() override { load(); }
    bool IsValid() const override { return valid(); }
    bool Show() override { return show(HouseAdvert::Kind::Interstitial); }
    void Dispose() override { dispose(); }

    void loaded(bool fill) {
        if (fill) deliver(registered_, InterstitialAdDidLoad);
        else deliver<const std::string&>(registered_, InterstitialAdDidFailWithError, kNoFill);
    }
    void clicked() { deliver(registered_, InterstitialAdDidClick); }
    void completed() {}
    void impression() { deliver(registered_, InterstitialAdWillLogImpression); }
    // The order is will close, did close, activity destroyed. The state is already Shown here, so
    // a Dispose made in one of the first two callbacks doesn't report the activity's end a second
    // time.
    void closed() {
        deliver(registered_, InterstitialAdWillClose);
        deliver(registered_, InterstitialAdDidClose);
        activityDestroyed();
    }
    void activityDestroyed() { deliver(registered_, interstitialAdActivityDestroyed); }
};

class RewardedVideo : public fan::RewardedVideoAd, public FullScreenAd<RewardedVideo> {
public:
    RewardedVideo(LocalAdServices& host, std::string id) : FullScreenAd(host, std::move(id), "RewardedVideoAd") {}
    const std::string& PlacementId() const override { return id_; }
    void Register(tk::Object& object) override { registered_.reset(&object); }
    void LoadAd() override { load(); }
    bool IsValid() const override { return valid(); }
    bool Show() override { return show(HouseAdvert::Kind::RewardedVideo); }
    void Dispose() override { dispose(); }

    void loaded(bool fill) {
        if (fill) deliver(registered_, RewardedVideoAdDidLoad);
        else deliver<const std::string&>(registered_, RewardedVideoAdDidFailWithError, kNoFill);
    }
    void clicked() { deliver(registered_, RewardedVideoAdDidClick); }
    // Made without reward data, so there is no server-side validation to report.
    void completed() { deliver(registered_, RewardedVideoAdComplete); }
    void impression() { deliver(registered_, RewardedVideoAdWillLogImpression); }
    // The same closing order as for the interstitial, whether the video was skipped or played to
    // its end; only completed tells the two apart.
    void closed() {
        deliver(registered_, RewardedVideoAdWillClose);
        deliver(registered_, RewardedVideoAdDidClose);
        activityDestroyed();
    }
    void activityDestroyed() { deliver(registered_, RewardedVideoAdActivityDestroyed); }
};

// A banner's ad object. It stays Loaded while drawn, so Show can be called repeatedly: the first
// call opens the banner and later ones move it.
class View : public fan::AdView, public std::enable_shared_from_this<View> {
public:
    View(LocalAdServices& host, std::string id, fan::AdSize size) : host_(&host), id_(std::move(id)), size_(size) {}
    const std::string& PlacementId() const override { return id_; }
    void Register(tk::Object& object) override { registered_.reset(&object); }
    void LoadAd() override {
        LocalAdServices* host = host_.get();
        if (!host) return;
        host->record("Audience Network: AdView.LoadAd " + id_ + " " + sizeName());
        if (state_ != State::Idle) return;
        state_ = State::Loading;
        host->later(host->loadDelay(), [self = shared_from_this(), fill = host->fills(id_)] {
            if (self->state_ != State::Loading) return;
            // A failed load goes back to Idle, from where LoadAd may be called again.
            self->state_ = fill ? State::Loaded : State::Idle;
            if (fill) deliver(self->registered_, self->AdViewDidLoad);
            else deliver<const std::string&>(self->registered_, self->AdViewDidFailWithError, kNoFill);
        });
    }
    bool IsValid() const override { return state_ == State::Loaded; }
    bool Show(fan::AdPosition position) override {
        const char* name = position == fan::AdPosition::TOP ? "TOP" : position == fan::AdPosition::BOTTOM ? "BOTTOM" : "CUSTOM";
        adui::Place p;
        // CUSTOM without coordinates puts the banner in the top-left corner.
        if (position == fan::AdPosition::CUSTOM) p = custom(0, 0);
        else {
            const float y = position == fan::AdPosition::TOP ? 0.0f : 1.0f;
            const bool full = size_ != fan::AdSize::RECTANGLE_HEIGHT_250;
            // The edge's y serves as both anchor and pivot, which keeps the banner inside the
            // screen: with 1, its bottom edge lies on the screen's bottom edge. Strips stretch
            // over the width, while the rectangle is 300 units wide and centred.
            p = full ? adui::Place{{0, y}, {1, y}, {0.5f, y}, {0, 0}, {0, height()}} : adui::at({0.5f, y}, {300, height()});
        }
        return show(std::string("Show ") + name, p);
    }
    bool Show(double x, double y) override { return show("Show " + number(x) + " " + number(y), custom(float(x), float(y))); }
    void Dispose() override {
        if (LocalAdServices* host = host_.get()) host->record("Audience Network: AdView.Dispose " + id_);
        state_ = State::Disposed;
        if (BannerAdvert* b = drawn_.get()) b->remove();
        // With the reference cleared, a repeated Dispose is recorded but finds no banner to
        // remove.
        drawn_.reset();
    }

private:
    enum class State { Idle, Loading, Loaded, Disposed };
    const char* sizeName() const {
        switch (size_) {
        case fan::AdSize::BANNER_HEIGHT_50: return "BANNER_HEIGHT_50";
        case fan::AdSize::BANNER_HEIGHT_90: return "BANNER_HEIGHT_90";
        case fan::AdSize::RECTANGLE_HEIGHT_250: return "RECTANGLE_HEIGHT_250";
        }
        return "?";
    }
    float height() const {
        return size_ == fan::AdSize::BANNER_HEIGHT_50 ? 50.0f : size_ == fan::AdSize::BANNER_HEIGHT_90 ? 90.0f : 250.0f;
    }
    // The top-left corner at x, y in layout units; the strip sizes span the width.
    adui::Place custom(float x, float y) const {
        const bool full = size_ != fan::AdSize::RECTANGLE_HEIGHT_250;
        // The zero width is added to anchors that span the screen, so x shifts the whole strip and
        // doesn't narrow it.
        if (full) return {{0, 0}, {1, 0}, {0, 0}, {x, y}, {0, height()}};
        return {{0, 0}, {0, 0}, {0, 0}, {x, y}, {300, height()}};
    }
    bool show(const std::string& call, const adui::Place& place) {
        LocalAdServices* host = host_.get();
        if (!host) return false;
        host->record("Audience Network: AdView." + call);
        if (state_ != State::Loaded) return false;
        // Moving a banner that is already drawn reports no new impression; one is queued only when
        // a banner is opened.
        if (BannerAdvert* b = drawn_.get()) b->place(place);
        else {
            BannerAdvert& b2 = BannerAdvert::open(*host, "Audience Network", id_, place);
            std::weak_ptr<View> weak = weak_from_this();
            b2.onClick = [weak] { if (auto self = weak.lock()) deliver(self->registered_, self->AdViewDidClick); };
            drawn_.reset(&b2);
            host->later(0, [weak] {
                if (auto self = weak.lock(); self && self->state_ == State::Loaded) deliver(self->registered_, self->AdViewWillLogImpression);
            });
        }
        return true;
    }

    tk::Ref<LocalAdServices> host_;
    tk::Ref<tk::Object> registered_;
    std::string id_;
    fan::AdSize size_;
    State state_ = State::Idle;
    tk::Ref<BannerAdvert> drawn_;
};

} // namespace

void LocalAudienceNetwork::Initialize() { host_.record("Audience Network: AudienceNetworkAds.Initialize"); }

void LocalAudienceNetwork::SetUrlPrefix(const std::string& prefix) {
    urlPrefix_ = prefix;
    host_.record("Audience Network: AdSettings.SetUrlPrefix \"" + prefix + "\"");
}

std::shared_ptr<fan::InterstitialAd> LocalAudienceNetwork::newInterstitialAd(const std::string& placementId) {
    // The ads have to be made as shared pointers, because loading and showing call
    // shared_from_this and weak_from_this.
    return std::make_shared<Interstitial>(host_, placementId);
}

std::shared_ptr<fan::RewardedVideoAd> LocalAudienceNetwork::newRewardedVideoAd(const std::string& placementId) {
    auto video = std::make_shared<RewardedVideo>(host_, placementId);
    lastRewardedVideo_ = video;
    return video;
}

std::shared_ptr<fan::AdView> LocalAudienceNetwork::newAdView(const std::string& placementId, fan::AdSize size) {
    return std::make_shared<View>(host_, placementId, size);
}

// Turns screen pixels into layout units: on a screen 1080 pixels high, 100 pixels are 50 units.
double LocalAudienceNetwork::Convert(double pixels) const { return pixels / host_.layoutScale(); }
