/*
 * Hosts the three networks' local services on one component and gives them what they share:
 * settings, fill decisions, delayed jobs, a call log and the lists of adverts drawn. The component
 * is made on first use and is found again by searching the engine's root objects. Delayed work
 * goes in through later and comes out in update, in a later frame. Adverts and banners are
 * children of the component's object, so the lists are read from the object tree instead of being
 * kept separately.
 */
#include "ads/LocalAds.h"

#include "ads/BannerAdvert.h"
#include "ads/HouseAdvert.h"
#include "ads/LocalAdMob.h"
#include "ads/LocalAudienceNetwork.h"
#include "ads/LocalZorvi.h"
#include "platform/core/Engine.h"

#include <algorithm>

namespace {

// Reads one number from the "adService" group. A missing group, a missing key or a value that
// isn't a number gives the fallback, and a number out of range is pulled to the nearer limit: a
// closeDelay of 8 becomes 5.
float serviceSetting(const tk::Engine& engine, const char* key, float fallback, float lo, float hi) {
    auto group = engine.settings.find("adService");
    if (group == engine.settings.end() || !group->is_object()) return fallback;
    auto it = group->find(key);
    if (it == group->end() || !it->is_number()) return fallback;
    return std::clamp(it->get<float>(), lo, hi);
}

} // namespace

TK_REGISTER(LocalAdServices) {}

LocalAdServices::LocalAdServices()
    : admob_(std::make_unique<LocalAdMob>(*this)),
      audienceNetwork_(std::make_unique<LocalAudienceNetwork>(*this)),
      zorvi_(std::make_unique<LocalZorvi>(*this)) {}

// Defined here because the header only declares the network classes, and unique_ptr needs the
// complete types to delete them.
LocalAdServices::~LocalAdServices() = default;

LocalAdServices* LocalAdServices::find(const tk::Engine& engine) {
    for (auto& root : engine.roots())
        if (!root->destroyQueued())
            if (auto* s = root->getComponent<LocalAdServices>()) return s;
    return nullptr;
}

LocalAdServices& LocalAdServices::of(tk::Engine& engine) {
    if (LocalAdServices* s = find(engine)) return *s;
    tk::Object* host = engine.createObject("Ad services");
    engine.dontDestroyOnLoad(host);
    return *host->addComponent<LocalAdServices>();
}

LocalAdMob& LocalAdServices::admob() { return *admob_; }
LocalAudienceNetwork& LocalAdServices::audienceNetwork() { return *audienceNetwork_; }
LocalZorvi& LocalAdServices::zorvi() { return *zorvi_; }

bool LocalAdServices::fills(const std::string& id) const {
    // Either switch is enough to make a load fail: the global setting or the id's own entry.
    return engine().setting("ads", "fill") != "nofill" && !noFill_.count(id);
}

void LocalAdServices::setNoFill(const std::string& id, bool failing) {
    if (failing) noFill_.insert(id);
    else noFill_.erase(id);
}

float LocalAdServices::loadDelay() const { return serviceSetting(engine(), "loadDelay", 0.5f, 0.0f, 10.0f); }
float LocalAdServices::closeDelay() const { return serviceSetting(engine(), "closeDelay", 3.0f, 0.0f, 5.0f); }
float LocalAdServices::videoLength() const { return serviceSetting(engine(), "videoLength", 15.0f, 1.0f, 30.0f); }

// Screen pixels for one layout unit: 2 on a screen 1080 pixels high. The floor of 1 keeps the
// scale above zero, since callers divide by it.
float LocalAdServices::layoutScale() const { return std::max(1, engine().screenHeight) / 540.0f; }

void LocalAdServices::later(float seconds, std::function<void()> fn) {
    const tk::Time& t = engine().time();
    // The current frame is stored so that even a delay of 0 waits for the next frame and never
    // runs inside the caller.
    jobs_.push_back({t.frameCount, t.unscaledTime + seconds, std::move(fn)});
}

void LocalAdServices::update() {
    const tk::Time& t = engine().time();
    // Jobs that are due; those a job adds wait for their own time.
    std::vector<Job> due;
    auto split = std::stable_partition(jobs_.begin(), jobs_.end(), [&](const Job& j) {
        // The small tolerance lets a job run on time when adding up floating-point times leaves
        // the clock a hair short.
        return !(j.notBeforeFrame < t.frameCount && j.dueTime <= t.unscaledTime + 1e-6);
    });
    std::move(split, jobs_.end(), std::back_inserter(due));
    // Due jobs leave the list before any of them runs, because a job may call later and so grow
    // jobs_. The stable partition makes them run in the order they were queued.
    jobs_.erase(split, jobs_.end());
    for (Job& j : due) j.fn();
}

std::vector<HouseAdvert*> LocalAdServices::adverts() const {
    std::vector<HouseAdvert*> out;
    const tk::Object& host = gameObject();
    for (size_t i = 0; i < host.childCount(); ++i)
        if (tk::Object* c = host.child(i); !c->destroyQueued())
            if (auto* a = c->getComponent<HouseAdvert>(); a && !a->closed()) out.push_back(a);
    return out;
}

std::vector<BannerAdvert*> LocalAdServices::banners() const {
    std::vector<BannerAdvert*> out;
    const tk::Object& host = gameObject();
    for (size_t i = 0; i < host.childCount(); ++i)
        if (tk::Object* c = host.child(i); !c->destroyQueued())
            if (auto* b = c->getComponent<BannerAdvert>()) out.push_back(b);
    return out;
}

void dismissAllAds(tk::Engine& engine) {
    // Uses find, so that dismissing adverts doesn't create the services.
    LocalAdServices* services = LocalAdServices::find(engine);
    if (!services) return;
    // A close can bring up the next advert at once; a bound keeps a faulty chain from spinning.
    for (int i = 0; i < 100; ++i) {
        // The list is fetched again on each pass, since a close callback may have opened or
        // removed other adverts.
        const std::vector<HouseAdvert*> shown = services->adverts();
        if (shown.empty()) return;
        shown.front()->dismiss();
    }
}

AdServices adServices(tk::Engine& engine) {
    LocalAdServices& s = LocalAdServices::of(engine);
    return {s.admob(), s.audienceNetwork(), s.zorvi()};
}

ScreenOrientation currentScreenOrientation(const tk::Engine& engine) {
    // A square screen counts as landscape.
    return engine.screenWidth >= engine.screenHeight ? ScreenOrientation::LandscapeLeft : ScreenOrientation::Portrait;
}

std::string adSetting(const tk::Engine& engine, const std::string& group, const std::string& key) {
    auto g = engine.settings.find(group);
    if (g == engine.settings.end() || !g->is_object()) return {};
    auto it = g->find(key);
    // A value that isn't a string gives an empty result, just like a missing one.
    return it != g->end() && it->is_string() ? it->get<std::string>() : std::string();
}
