/*
 * Draws a banner advert on a canvas of its own under the services' object. The static open does
 * the whole setup in order: canvas, component, build for the contents, then place, which needs the
 * body that build makes. The root fills the canvas while the body inside it carries the banner's
 * real rectangle, so later moves and layoutRect deal with the body alone. A press goes from the
 * body's button, by registered method name, to OnBannerClick and on to onClick.
 */
#include "ads/BannerAdvert.h"

#include "ads/LocalAds.h"
#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace {
constexpr int kBannerSortingOrder = 900;

tk::Color networkColour(const std::string& network) {
    if (network == "AdMob") return {0.16f, 0.42f, 0.85f, 1};
    if (network == "Audience Network") return {0.25f, 0.32f, 0.62f, 1};
    return {0.12f, 0.12f, 0.14f, 1};
}
} // namespace

TK_REGISTER(BannerAdvert) { t.method("OnBannerClick", &BannerAdvert::OnBannerClick); }

BannerAdvert& BannerAdvert::open(LocalAdServices& host, const std::string& network, const std::string& adUnit,
                                 const adui::Place& place) {
    tk::Object* root = host.engine().createObject(network + " banner", &host.gameObject());
    auto* canvas = root->addComponent<tk::Canvas>();
    // Canvas units are the services' layout units: 540 of them span the screen's height.
    const float scale = host.layoutScale();
    // On a 1920x1080 screen the scale is 2, which gives a canvas of 960 by 540 units.
    canvas->referenceResolution = {float(host.engine().screenWidth) / scale, float(host.engine().screenHeight) / scale};
    canvas->matchWidthOrHeight = 1;
    canvas->sortingOrder = kBannerSortingOrder;
    adui::rect(*root, adui::stretch());
    auto* banner = root->addComponent<BannerAdvert>();
    banner->network_ = network;
    banner->adUnit_ = adUnit;
    banner->build(place.size);
    banner->place(place);
    return *banner;
}

void BannerAdvert::build(tk::Vec2 size) {
    body_ = &adui::child(gameObject(), "Banner", adui::stretch());
    adui::image(*body_, networkColour(network_), 6);
    // Taps only: keyboard and controller focus never lands on an advert by accident.
    adui::button(*body_, gameObject(), "BannerAdvert", "OnBannerClick").navigable = false;
    // Strips of 50 or 90 units have room for one line; a 250 unit rectangle also gets the tagline,
    // with the title kept to the upper 60 % of the height.
    const bool tall = size.y >= 120;
    adui::text(adui::child(*body_, "Badge", adui::at({0, 0}, {32, 22}, {4, 4})), "Ad", 15, {1, 0.85f, 0.3f, 1}, true);
    // Clear of the badge on the left.
    adui::text(adui::child(*body_, "Title", {{0, 0}, {1, tall ? 0.6f : 1.0f}, {0.5f, 0.5f}, {12, 0}, {-56, 0}}),
               "HEAVY HAUL \xC2\xB7 Play free", tall ? 30 : 17, {1, 1, 1, 1}, true);
    if (tall)
        adui::text(adui::child(*body_, "Tagline", {{0, 0.6f}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, 0}}),
                   "Bigger rigs. Longer roads.", 20, {0.85f, 0.88f, 0.95f, 1});
}

void BannerAdvert::place(const adui::Place& place) { adui::rect(*body_, place); }

void BannerAdvert::OnBannerClick() {
    // The handler is set only after open returns and may be empty; calling an empty std::function
    // throws.
    if (onClick) onClick();
}

void BannerAdvert::remove() { engine().destroy(&gameObject()); }

tk::Rect BannerAdvert::layoutRect() const { return body_->getComponent<tk::RectTransform>()->rect(); }
