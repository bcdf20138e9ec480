#pragma once
#include "ads/Zorvi.h"
#include "platform/core/Ref.h"

#include <map>
#include <memory>

class LocalAdServices;
class BannerAdvert;

// Zorvi on this platform. Once initialised it loads its default placement ("video") and the
// placement "rewardedVideo" by itself, and loads each again after it was shown.
class LocalZorvi : public zorvi::Zorvi {
public:
    static constexpr const char* kDefaultPlacement = "video";
    explicit LocalZorvi(LocalAdServices& host);
    ~LocalZorvi() override;

    void Initialize(const std::string& gameId, bool testMode) override;
    bool IsReady() const override;
    void Show() override;
    bool IsReady(const std::string& placementId) const override;
    void Show(const std::string& placementId, const zorvi::ShowOptions& options) override;
    void ShowBanner(const std::string& placementId) override;
    void HideBanner(bool destroy) override;
    void SetBannerPosition(zorvi::BannerPosition position) override;

private:
    void load(const std::string& placementId);
    void finished(const std::string& placementId, bool completed);
    void drawBanner();

    LocalAdServices& host_;
    bool initialised_ = false;
    std::map<std::string, bool> ready_;
    // Alive while this service is: pending loads check it.
    std::shared_ptr<char> alive_ = std::make_shared<char>(0);
    std::string bannerId_;
    bool bannerWanted_ = false, bannerLoaded_ = false, bannerLoading_ = false;
    zorvi::BannerPosition bannerPosition_ = zorvi::BannerPosition::BOTTOM_CENTER;
    tk::Ref<BannerAdvert> banner_;
};
