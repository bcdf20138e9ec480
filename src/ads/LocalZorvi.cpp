/*
 * Plays the Zorvi ad service with house adverts, keeping a ready flag per placement and one
 * banner. Initialize starts the loads, a delayed callback from the host marks a placement ready,
 * Show uses that up and opens an advert, and closing the advert starts the next load and reports
 * the result. The banner runs on its own flags for wanted, loading and loaded, so it can be hidden
 * or moved while its load is pending. Callbacks given to the host hold a bare this and therefore
 * test alive_ before touching any member.
 */
#include "ads/LocalZorvi.h"

#include "ads/BannerAdvert.h"
#include "ads/HouseAdvert.h"
#include "ads/LocalAds.h"
#include "platform/core/Engine.h"

namespace {

const char* positionName(zorvi::BannerPosition p) {
    switch (p) {
    case zorvi::BannerPosition::TOP_LEFT: return "TOP_LEFT";
    case zorvi::BannerPosition::TOP_CENTER: return "TOP_CENTER";
    case zorvi::BannerPosition::TOP_RIGHT: return "TOP_RIGHT";
    case zorvi::BannerPosition::BOTTOM_LEFT: return "BOTTOM_LEFT";
    case zorvi::BannerPosition::BOTTOM_CENTER: return "BOTTOM_CENTER";
    case zorvi::BannerPosition::BOTTOM_RIGHT: return "BOTTOM_RIGHT";
    case zorvi::BannerPosition::CENTER: return "CENTER";
    }
    return "?";
}

// The anchor is a fraction of the screen with y growing downwards, so BOTTOM_RIGHT gives {1, 1}
// and CENTER gives {0.5, 0.5}. A value outside the enum keeps the bottom centre start value.
adui::Place bannerPlace(zorvi::BannerPosition p) {
    tk::Vec2 anchor{0.5f, 1};
    switch (p) {
    case zorvi::BannerPosition::TOP_LEFT: anchor = {0, 0}; break;
    case zorvi::BannerPosition::TOP_CENTER: anchor = {0.5f, 0}; break;
    case zorvi::BannerPosition::TOP_RIGHT: anchor = {1, 0}; break;
    case zorvi::BannerPosition::BOTTOM_LEFT: anchor = {0, 1}; break;
    case zorvi::BannerPosition::BOTTOM_CENTER: anchor = {0.5f, 1}; break;
    case zorvi::BannerPosition::BOTTOM_RIGHT: anchor = {1, 1}; break;
    case zorvi::BannerPosition::CENTER: anchor = {0.5f, 0.5f}; break;
    }
    return adui::at(anchor, {320, 50});
}

} // namespace

LocalZorvi::LocalZorvi(LocalAdServices& host) : host_(host) {}
LocalZorvi::~LocalZorvi() = default;

void LocalZorvi::Initialize(const std::string& gameId, bool testMode) {
    host_.record("Zorvi: Initialize " + gameId + (testMode ? " testMode=true" : " testMode=false"));
    // A repeated call is still recorded but starts no second round of loads.
    if (initialised_) return;
    initialised_ = true;
    load(kDefaultPlacement);
    load("rewardedVideo");
}

void LocalZorvi::load(const std::string& placementId) {
    ready_[placementId] = false;
    if (!host_.fills(placementId)) return; // nothing to show: the placement never becomes ready
    std::weak_ptr<char> alive = alive_;
    host_.later(host_.loadDelay(), [this, alive, placementId] {
        if (!alive.expired()) ready_[placementId] = true;
    });
}

void LocalZorvi::finished(const std::string& placementId, bool completed) {
    // The listener is copied first, so a handler that replaces OnAdFinished does not destroy the
    // function being run.
    if (auto listener = OnAdFinished) listener(placementId, completed ? zorvi::ShowResult::Finished : zorvi::ShowResult::Skipped);
}

bool LocalZorvi::IsReady() const { return IsReady(kDefaultPlacement); }

bool LocalZorvi::IsReady(const std::string& placementId) const {
    auto it = ready_.find(placementId);
    // Looking up with find leaves the map unchanged; a placement that was never loaded counts as
    // not ready.
    return initialised_ && it != ready_.end() && it->second;
}

void LocalZorvi::Show() {
    host_.record("Zorvi: Show");
    if (!IsReady()) return;
    // Cleared before the advert opens, so a second Show while it is up stops at the check above.
    ready_[kDefaultPlacement] = false;
    HouseAdvert::Options o;
    o.network = "Zorvi";
    o.closeDelay = host_.closeDelay();
    std::weak_ptr<char> alive = alive_;
    o.onClosed = [this, alive](bool completed) {
        if (alive.expired()) return;
        load(kDefaultPlacement);
        finished(kDefaultPlacement, completed);
    };
    HouseAdvert::open(host_, std::move(o));
}

void LocalZorvi::Show(const std::string& placementId, const zorvi::ShowOptions& options) {
    host_.record("Zorvi: Show " + placementId);
    // Copied because the options are only a reference, while the advert closes after this call has
    // returned.
    auto result = options.resultCallback;
    if (!IsReady(placementId)) {
        // Failure goes only to the caller's callback, not to OnAdFinished. The lambda holds no
        // this, so it needs no alive_ check.
        if (result) host_.later(0, [result] { result(zorvi::ShowResult::Failed); });
        return;
    }
    ready_[placementId] = false;
    HouseAdvert::Options o;
    o.kind = HouseAdvert::Kind::RewardedVideo;
    o.network = "Zorvi";
    o.length = host_.videoLength();
    std::weak_ptr<char> alive = alive_;
    o.onClosed = [this, alive, placementId, result](bool completed) {
        if (alive.expired()) return;
        // The reload comes before the callbacks, so they already find the next load requested. The
        // caller's own result then precedes the general listener.
        load(placementId);
        if (result) result(completed ? zorvi::ShowResult::Finished : zorvi::ShowResult::Skipped);
        finished(placementId, completed);
    };
    HouseAdvert::open(host_, std::move(o));
}

void LocalZorvi::ShowBanner(const std::string& placementId) {
    host_.record("Zorvi: Banner.Show " + placementId);
    if (placementId != bannerId_) {
        bannerId_ = placementId;
        bannerLoaded_ = false;
    }
    // Set before the load, so that a HideBanner during the delay can clear it and the finished
    // load draws nothing.
    bannerWanted_ = true;
    if (bannerLoaded_) {
        drawBanner();
        return;
    }
    if (bannerLoading_ || !host_.fills(placementId)) return;
    bannerLoading_ = true;
    std::weak_ptr<char> alive = alive_;
    host_.later(host_.loadDelay(), [this, alive, placementId] {
        if (alive.expired()) return;
        bannerLoading_ = false;
        if (placementId != bannerId_) return;
        bannerLoaded_ = true;
        if (bannerWanted_) drawBanner();
    });
}

void LocalZorvi::drawBanner() {
    if (BannerAdvert* b = banner_.get()) {
        b->place(bannerPlace(bannerPosition_));
        return;
    }
    banner_.reset(&BannerAdvert::open(host_, "Zorvi", bannerId_, bannerPlace(bannerPosition_)));
}

void LocalZorvi::HideBanner(bool destroy) {
    host_.record(std::string("Zorvi: Banner.Hide destroy=") + (destroy ? "true" : "false"));
    bannerWanted_ = false;
    // Without destroy the loaded flag survives, and the next ShowBanner of the same placement
    // draws at once instead of waiting for a load.
    if (destroy) bannerLoaded_ = false;
    if (BannerAdvert* b = banner_.get()) b->remove();
    banner_.reset();
}

void LocalZorvi::SetBannerPosition(zorvi::BannerPosition position) {
    host_.record(std::string("Zorvi: Banner.SetPosition ") + positionName(position));
    // Kept even with no banner up, since drawBanner reads it when one is opened later.
    bannerPosition_ = position;
    if (BannerAdvert* b = banner_.get()) b->place(bannerPlace(position));
}
