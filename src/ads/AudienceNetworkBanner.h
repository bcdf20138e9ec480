#pragma once
// An Audience Network banner as both its owners load it (the ad manager's bottom or top slot,
// and the stand-alone BannerADFB): the view the slot held before is disposed, the new one is
// registered with the owner's object, its four callbacks log through the owner, and once loaded
// it is placed by `place`.
#include "ads/AudienceNetwork.h"

#include <functional>
#include <memory>
#include <string>

namespace tk { class Component; }

using PlaceBanner = std::function<void(tk::Component& owner, fan::AdView& view)>;

void loadAudienceNetworkBanner(tk::Component& owner, fan::AudienceNetwork& service, std::shared_ptr<fan::AdView>& slot,
                               const std::string& placementId, fan::AdSize size, PlaceBanner place);
