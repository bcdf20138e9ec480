/*
 * Builds and runs one full-screen advert, from opening to its closing callback. The static open
 * stores the options, builds the widgets for the advert's kind and fills in their first labels;
 * after that update adds real time each frame and refreshes the labels. An advert ends either
 * through close, which reports to onClosed, or through remove, which stays silent. Both set
 * closed_ first, and that flag makes later presses, updates and dismissals do nothing.
 */
#include "ads/HouseAdvert.h"

#include "ads/AdUi.h"
#include "ads/LocalAds.h"
#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"

#include <algorithm>
#include <cmath>

namespace {
// Full-screen adverts sit above every screen of the game and above the banners.
constexpr int kAdvertSortingOrder = 1000;

const tk::Color kBackdrop{0.02f, 0.03f, 0.06f, 0.88f};
const tk::Color kPanel{0.11f, 0.15f, 0.23f, 1};
const tk::Color kAccent{0.98f, 0.55f, 0.12f, 1};
const tk::Color kWhite{1, 1, 1, 1};
const tk::Color kMuted{0.78f, 0.82f, 0.9f, 1};
const tk::Color kGo{0.2f, 0.72f, 0.35f, 1};
const tk::Color kDim{0, 0, 0, 0.55f};
} // namespace

// The buttons made in build find their handlers by these names, so a handler's name has to change
// here and there together.
TK_REGISTER(HouseAdvert) {
    t.method("OnCloseButton", &HouseAdvert::OnCloseButton);
    t.method("OnSkipButton", &HouseAdvert::OnSkipButton);
    t.method("OnActionButton", &HouseAdvert::OnActionButton);
}

HouseAdvert& HouseAdvert::open(LocalAdServices& host, Options options) {
    // Taken before the new object exists, so the list holds only the adverts already up. It gives
    // both the sorting order and the count in the log.
    const std::vector<HouseAdvert*> shown = host.adverts();
    tk::Object* root = host.engine().createObject(options.kind == Kind::Interstitial ? "Interstitial advert" : "Rewarded video advert",
                                                  &host.gameObject());
    auto* canvas = root->addComponent<tk::Canvas>();
    // Each advert goes above those already open: with one showing, the next gets 1001.
    canvas->sortingOrder = kAdvertSortingOrder + int(shown.size());
    adui::rect(*root, adui::stretch());
    auto* advert = root->addComponent<HouseAdvert>();
    options.closeDelay = std::clamp(options.closeDelay, 0.0f, 5.0f);
    // The lower bound of one second also keeps the division by the length in refresh away from
    // zero.
    options.length = std::clamp(options.length, 1.0f, 30.0f);
    // The options have to be in place before build, which reads the kind and the network's name
    // from them.
    advert->options_ = std::move(options);
    advert->build();
    advert->refresh();
    // What the player sees, for scripted runs that count adverts: "House advert opened: AdMob
    // interstitial (1 on screen)".
    host.engine().log().write("House advert opened: " + advert->options_.network +
                              (advert->options_.kind == Kind::Interstitial ? " interstitial" : " rewarded video") + " (" +
                              std::to_string(shown.size() + 1) + " on screen)");
    return *advert;
}

void HouseAdvert::build() {
    tk::Object& root = gameObject();
    // The backdrop takes every press, so nothing of the game behind can be touched.
    adui::image(adui::child(root, "Backdrop", adui::stretch()), kBackdrop);

    tk::Object& panel = adui::child(root, "Panel", adui::centred({1200, 680}));
    adui::image(panel, kPanel, 36);

    tk::Object& band = adui::child(panel, "Band", {{0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 260}});
    adui::image(band, kAccent, 36);
    adui::text(adui::child(band, "Title", {{0, 0}, {1, 0}, {0.5f, 0}, {0, 66}, {0, 110}}), "HEAVY HAUL", 92, kWhite, true)
        .outlineColor = {0.45f, 0.2f, 0, 1};
    adui::text(adui::child(band, "Tagline", {{0, 0}, {1, 0}, {0.5f, 0}, {0, 178}, {0, 56}}), "Bigger rigs. Longer roads.", 42, kWhite);

    tk::Text& badge = adui::text(adui::child(band, "Badge", {{0, 0}, {0, 0}, {0, 0}, {32, 18}, {420, 40}}),
                                 "Ad \xC2\xB7 " + options_.network, 26, {1, 0.93f, 0.82f, 1}, true);
    badge.alignment = tk::Text::Align::MiddleLeft;
    adui::text(adui::child(panel, "Body", {{0, 0}, {1, 0}, {0.5f, 0}, {0, 310}, {-160, 120}}),
               "Haul fuel over mountain passes and through the night in thirty new levels.", 38, kMuted);

    tk::Object& action = adui::child(panel, "Action", {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -120}, {460, 112}});
    adui::image(action, kGo, 56);
    adui::button(action, root, "HouseAdvert", "OnActionButton").navigable = false; // never an accidental Enter
    adui::text(adui::child(action, "Label", adui::stretch()), "PLAY FREE", 48, kWhite, true);

    // Only one branch's widgets are made. The pointers of the other kind stay null, and refresh
    // relies on that to tell which labels to update.
    if (options_.kind == Kind::Interstitial) {
        tk::Object& close = adui::child(panel, "Close", {{1, 0}, {1, 0}, {1, 0}, {-24, 24}, {96, 96}});
        adui::image(close, kDim, 48);
        closeButton_ = &adui::button(close, root, "HouseAdvert", "OnCloseButton");
        closeButton_->cancel = true; // Esc, Back or Start close it, once it may be closed
        closeLabel_ = &adui::text(adui::child(close, "Label", adui::stretch()), "", 48, kWhite, true);
    } else {
        tk::Object& bar = adui::child(panel, "Progress", {{0, 1}, {1, 1}, {0.5f, 1}, {0, -48}, {-360, 18}});
        adui::image(bar, kDim, 9);
        tk::Object& fill = adui::child(bar, "Fill", adui::stretch());
        progress_ = &adui::image(fill, kAccent, 9);
        progress_->type = tk::Image::Type::Filled;
        progress_->fillMethod = tk::Image::FillMethod::Horizontal;
        progress_->raycastTarget = false;
        countdown_ = &adui::text(adui::child(panel, "Countdown", adui::at({0, 1}, {300, 48}, {40, -96})), "", 30, kMuted);
        countdown_->alignment = tk::Text::Align::MiddleLeft;
        tk::Object& skip = adui::child(panel, "Skip", {{1, 1}, {1, 1}, {1, 1}, {-28, -70}, {210, 80}});
        adui::image(skip, kDim, 40);
        skipButton_ = &adui::button(skip, root, "HouseAdvert", "OnSkipButton");
        // Unlike the close button, this one is not held back by refresh, so the cancel keys skip a
        // video from its first frame.
        skipButton_->cancel = true;
        adui::text(adui::child(skip, "Label", adui::stretch()), "Skip \xE2\x80\xBA", 36, kWhite, true);
    }
}

bool HouseAdvert::canClose() const {
    // A video can be closed at any time until it has closed; an interstitial must also have been
    // up for its delay.
    return !closed_ && (options_.kind == Kind::RewardedVideo || elapsed_ >= options_.closeDelay);
}

void HouseAdvert::refresh() {
    if (closeButton_) {
        closeButton_->interactable = canClose();
        // Rounded up, so that with a delay of 3 the label reads 3 at 0.4 s and 1 at 2.9 s, and
        // gives way to the close mark at 3 s.
        const int left = int(std::ceil(options_.closeDelay - elapsed_));
        closeLabel_->text = canClose() ? "\xC3\x97" : std::to_string(std::max(left, 1));
    }
    if (progress_) {
        // The bar shows the share watched: 3.75 s of a 15 s video fills a quarter of it.
        progress_->setFillAmount(elapsed_ / options_.length);
        // The last frame usually overshoots the length, so the result is held at 0 instead of
        // going negative.
        const int left = std::max(0, int(std::ceil(options_.length - elapsed_)));
        countdown_->text = "Reward in " + std::to_string(left) + " s";
    }
}

void HouseAdvert::update() {
    if (closed_) return;
    // Unscaled time keeps the count going while the game's own time is stopped.
    elapsed_ += engine().time().unscaledDeltaTime;
    refresh();
    if (options_.kind == Kind::RewardedVideo && elapsed_ >= options_.length) {
        // Completion is reported before the close, so a listener knows that the reward was earned
        // by the time onClosed arrives.
        if (options_.onCompleted) options_.onCompleted();
        close(true);
    }
}

void HouseAdvert::OnCloseButton() {
    // The delay is checked here as well as through the button's interactable flag, so a call by
    // any other route can't cut it short.
    if (canClose()) close(false);
}

void HouseAdvert::OnSkipButton() {
    if (!closed_) close(false);
}

void HouseAdvert::OnActionButton() {
    if (!closed_ && options_.onClick) options_.onClick();
}

void HouseAdvert::dismiss() {
    if (!closed_) close(false);
}

void HouseAdvert::remove() {
    if (closed_) return;
    closed_ = true;
    engine().destroy(&gameObject());
}

void HouseAdvert::close(bool completed) {
    // Set before the callback runs: a dismiss or remove made from inside it then returns at once,
    // and LocalAdServices::adverts no longer lists this advert if the callback opens another.
    closed_ = true;
    engine().destroy(&gameObject());
    // A copy: the callback may release the ad object that owns these options.
    if (auto onClosed = options_.onClosed) onClosed(completed);
}
