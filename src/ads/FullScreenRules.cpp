/*
 * Decides whether a full-screen advert may show, from the one on screen now and the time the last
 * interstitial closed, which opened and closed keep up to date.
 */
#include "ads/FullScreenRules.h"

#include <cmath>

std::optional<std::string> FullScreenRules::refusal(AdFormat format, double now) const {
    if (onScreen_) return std::string("Advert skipped: another one is on screen");
    if (format == AdFormat::Interstitial && lastInterstitialClosed_ && gap_ > 0) {
        const double since = now - *lastInterstitialClosed_;
        // With a gap of 45 and a close at 100, a request at 130.7 is refused as "30 s ago" and one
        // at 145 passes.
        if (since < gap_)
            return "Interstitial skipped: last one closed " + std::to_string(long(std::floor(since))) + " s ago";
    }
    return std::nullopt;
}

void FullScreenRules::opened(AdNetwork network, AdFormat format) { onScreen_ = Shown{network, format}; }

void FullScreenRules::closed(AdNetwork network, AdFormat format, double now) {
    if (!onScreen(network, format)) return;
    onScreen_.reset();
    if (format == AdFormat::Interstitial) lastInterstitialClosed_ = now;
}

bool FullScreenRules::onScreen(AdNetwork network, AdFormat format) const {
    return onScreen_ && onScreen_->network == network && onScreen_->format == format;
}
