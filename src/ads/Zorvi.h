#pragma once
// What the game asks of the Zorvi video-ad service: initialisation with a game id, is-ready
// and show for the default placement and for a named placement with a result callback, and
// its one banner (show, hide, position). Zorvi loads its placements by itself once initialised.
#include <functional>
#include <string>

namespace zorvi {

enum class ShowResult { Failed, Skipped, Finished };

struct ShowOptions {
    std::function<void(ShowResult)> resultCallback;
};

enum class BannerPosition { TOP_LEFT, TOP_CENTER, TOP_RIGHT, BOTTOM_LEFT, BOTTOM_CENTER, BOTTOM_RIGHT, CENTER };

class Zorvi {
public:
    virtual ~Zorvi() = default;

    // The service's listener: a full-screen video of any placement (the default one too) has
    // left the screen, with how it ended.
    std::function<void(const std::string& placementId, ShowResult result)> OnAdFinished;
    virtual void Initialize(const std::string& gameId, bool testMode) = 0;
    // The default placement.
    virtual bool IsReady() const = 0;
    virtual void Show() = 0;
    // A named placement; the result callback is called when the video ends.
    virtual bool IsReady(const std::string& placementId) const = 0;
    virtual void Show(const std::string& placementId, const ShowOptions& options) = 0;
    // The banner, kept by the service.
    virtual void ShowBanner(const std::string& placementId) = 0;
    virtual void HideBanner(bool destroy) = 0;
    virtual void SetBannerPosition(BannerPosition position) = 0;
};

} // namespace zorvi
