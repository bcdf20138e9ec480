#pragma once
// The three ad services as the game reaches them. On this platform they are the local ad
// services (LocalAds.h), made the first time a component asks for them and kept for the run.
#include "ads/AdMob.h"
#include "ads/AudienceNetwork.h"
#include "ads/Zorvi.h"

namespace tk { class Engine; }

struct AdServices {
    admob::MobileAds& admob;
    fan::AudienceNetwork& audienceNetwork;
    zorvi::Zorvi& zorvi;
};

AdServices adServices(tk::Engine& engine);

enum class ScreenOrientation { Unknown = 0, Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight };

// The orientation the screen has now (from its size).
ScreenOrientation currentScreenOrientation(const tk::Engine& engine);

// An ad id from content/settings/ads.json: settings[group][key], or the empty string.
std::string adSetting(const tk::Engine& engine, const std::string& group, const std::string& key);
