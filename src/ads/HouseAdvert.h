#pragma once
#include "platform/core/Component.h"

#include <functional>
#include <string>

class LocalAdServices;
namespace tk { class Button; class Image; class Text; }

// A full-screen house advert drawn over the game on a canvas of its own: an interstitial with
// a close button that works after a short delay, or a rewarded video that counts down with a
// skip button that works at once. It counts in real time and removes itself when closed.
class HouseAdvert : public tk::Component {
    TK_COMPONENT(HouseAdvert, tk::Component)
public:
    enum class Kind { Interstitial, RewardedVideo };
    struct Options {
        Kind kind = Kind::Interstitial;
        std::string network;   // named in the advert's corner
        float closeDelay = 3;  // interstitial: seconds before the close button works
        float length = 15;     // rewarded video: seconds to watch
        std::function<void()> onClick;               // the call to action was pressed
        std::function<void()> onCompleted;           // the video played to its end
        std::function<void(bool completed)> onClosed;
    };

    // Builds the advert under the services' object and shows it above everything else.
    static HouseAdvert& open(LocalAdServices& host, Options options);

    void OnCloseButton();
    void OnSkipButton();
    void OnActionButton();
    // Closes the advert as its close or skip button would, without waiting for the delay
    // (a video still playing counts as skipped).
    void dismiss();
    // Takes the advert away with no callback (the ad object was released while shown).
    void remove();

    Kind kind() const { return options_.kind; }
    const std::string& network() const { return options_.network; }
    bool closed() const { return closed_; }
    bool canClose() const;
    float elapsed() const { return elapsed_; }
    tk::Button* closeButton() const { return closeButton_; }
    tk::Button* skipButton() const { return skipButton_; }

    void update() override;

private:
    void build();
    void close(bool completed);
    void refresh();

    Options options_;
    float elapsed_ = 0;
    bool closed_ = false;
    tk::Button* closeButton_ = nullptr;
    tk::Button* skipButton_ = nullptr;
    tk::Text* closeLabel_ = nullptr;
    tk::Text* countdown_ = nullptr;
    tk::Image* progress_ = nullptr;
};
