/*
 * Replaces the banner in the caller's slot and wires the new view's callbacks so that they act
 * only while the owner still exists.
 */
#include "ads/AudienceNetworkBanner.h"

#include "platform/core/Component.h"
#include "platform/core/Object.h"

void loadAudienceNetworkBanner(tk::Component& owner, fan::AudienceNetwork& service, std::shared_ptr<fan::AdView>& slot,
                               const std::string& placementId, fan::AdSize size, PlaceBanner place) {
    if (slot) slot->Dispose();
    slot = service.newAdView(placementId, size);
    slot->Register(owner.gameObject());

    const tk::Ref<tk::Component> self(&owner);
    // The view that loaded: the callbacks belong to it, whatever the slot holds by then.
    const std::weak_ptr<fan::AdView> view = slot;
    auto say = [self](std::string text) {
        return [self, text] { if (tk::Component* c = self.get()) c->log(text); };
    };
    slot->AdViewDidLoad = [self, view, place = std::move(place)] {
        tk::Component* c = self.get();
        // Held weakly because the view owns this callback; a shared pointer would make the view
        // keep itself alive.
        std::shared_ptr<fan::AdView> v = view.lock();
        if (!c || !v) return;
        place(*c, *v);
        c->log("Banner loaded");
    };
    slot->AdViewDidFailWithError = [self](const std::string& error) {
        if (tk::Component* c = self.get()) c->log("Banner failed to load with error: " + error);
    };
    slot->AdViewWillLogImpression = say("Banner logged impression.");
    slot->AdViewDidClick = say("Banner clicked.");
    // Loading comes last, so the callbacks are in place before any result can arrive.
    slot->LoadAd();
}
