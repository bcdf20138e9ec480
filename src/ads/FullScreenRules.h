#pragma once
// The rules that keep full-screen adverts polite: at most one on screen at a time, and
// interstitials kept apart by a least gap (seconds from the last one's close). Rewarded videos,
// which the player asks for, wait for nothing but the advert on screen.
#include <optional>
#include <string>

enum class AdNetwork { Zorvi, AudienceNetwork, AdMob };
enum class AdFormat { Interstitial, RewardedVideo };

class FullScreenRules {
public:
    static constexpr double kDefaultGap = 45;

    explicit FullScreenRules(double minInterstitialGap = kDefaultGap) : gap_(minInterstitialGap) {}

    // Why a show request of this format must not show now; none when it may. `now` is in
    // seconds of real time.
    std::optional<std::string> refusal(AdFormat format, double now) const;

    void opened(AdNetwork network, AdFormat format);
    // Closing anything but the advert on screen changes nothing.
    void closed(AdNetwork network, AdFormat format, double now);
    bool onScreen(AdNetwork network, AdFormat format) const;
    bool anyOnScreen() const { return onScreen_.has_value(); }

    double gap() const { return gap_; }
    void setGap(double seconds) { gap_ = seconds; }

private:
    struct Shown {
        AdNetwork network;
        AdFormat format;
    };
    double gap_;
    std::optional<Shown> onScreen_;
    std::optional<double> lastInterstitialClosed_;
};
