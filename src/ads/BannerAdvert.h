#pragma once
#include "ads/AdUi.h"
#include "platform/core/Component.h"
#include "platform/core/Gui.h"

#include <functional>
#include <string>

class LocalAdServices;

// A banner drawn by the local ad services, in layout units on a canvas of its own above the
// game's screens and below full-screen adverts. A press on it counts as a click on the advert.
class BannerAdvert : public tk::Component {
    TK_COMPONENT(BannerAdvert, tk::Component)
public:
    static BannerAdvert& open(LocalAdServices& host, const std::string& network, const std::string& adUnit,
                              const adui::Place& place);

    void OnBannerClick();
    // Moves the banner.
    void place(const adui::Place& place);
    void remove();

    const std::string& network() const { return network_; }
    const std::string& adUnit() const { return adUnit_; }
    // The banner's rectangle in layout units (x, y from the top-left corner).
    tk::Rect layoutRect() const;

    std::function<void()> onClick;

private:
    void build(tk::Vec2 size);
    std::string network_, adUnit_;
    tk::Object* body_ = nullptr;
};
