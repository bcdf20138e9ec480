/*
 * Shows a finished level's result, saves it and leads on to the next level. onEnable does the
 * one-off work: it lights the stars, works out the score, saves the progress and sets the show's
 * clock to zero. From then on update drives the pops, the chimes and the score count from that
 * clock, until it sets the clock to -1 and goes idle.
 */
#include "screens/LevelComplete.h"

#include "ads/AdsManager.h"
#include "core/AppConstants.h"
#include "core/GameController.h"
#include "core/GameManager.h"
#include "core/Level.h"
#include "core/SavedProgress.h"
#include "core/Timer.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/ui/Graphic.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

TK_REGISTER(LevelComplete) {
    t.field("stars", &LevelComplete::stars);
    t.field("completionTime", &LevelComplete::completionTime);
    t.field("totalStars", &LevelComplete::totalStars);
    t.field("totalScore", &LevelComplete::totalScore);
    t.field("tooSlowText", &LevelComplete::tooSlowText);
    t.field("trophy", &LevelComplete::trophy);
    t.field("starSound", &LevelComplete::starSound);
    t.field("scoreLabel", &LevelComplete::scoreLabel);
    t.field("firstStarAt", &LevelComplete::firstStarAt);
    t.field("starInterval", &LevelComplete::starInterval);
    t.field("popTime", &LevelComplete::popTime);
    t.field("countTime", &LevelComplete::countTime);
    t.method("OnNextButton", &LevelComplete::OnNextButton);
}

namespace {

void setActive(tk::Object* o, bool active) {
    if (o) o->setActive(active);
}

template <class T>
tk::Object* objectOf(const tk::Ref<T>& r) {
    T* t = r.get();
    return t ? &t->gameObject() : nullptr;
}

// Level n's time limit in whole seconds; a level the scene does not hold allows a day (a bound
// that keeps the score's sum far from overflowing).
int levelTimeOf(const GameController* controller, int n) {
    constexpr float kUnknown = 86400;
    // Levels count from one, the list from zero. A number out of range, a missing controller and
    // an empty slot all end in the day-long limit.
    const Level* l = controller && n >= 1 && n <= int(controller->levels.size()) ? controller->levels[size_t(n - 1)].get() : nullptr;
    if (!l) return int(kUnknown);
    return int(std::ceil(std::clamp(l->LevelTime, 0.0f, kUnknown)));
}

} // namespace

std::string LevelComplete::formatTimeTaken(float seconds) {
    // 59.9996 seconds rounds to 60000 ms and reads 01:00, where plain truncation would give 00:59.
    const double ms = std::round(double(seconds) * 1000.0);
    const long long whole = (long long)(ms / 1000.0);
    // The second modulo keeps even a negative time within 0..59, so two digits suffice; 3725
    // seconds reads 02:05.
    const long long s = ((whole % 60) + 60) % 60;
    const long long m = (((whole / 60) % 60) + 60) % 60;
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02lld:%02lld", m, s);
    return buf;
}

float LevelComplete::popScale(float t, float popTime) {
    if (t <= 0) return 0;
    if (popTime <= 0 || t >= popTime) return 1;
    // Back-out easing: grows past full by a fifth and settles.
    const float u = t / popTime - 1;
    // The curve is 0 at u = -1 and 1 at u = 0, so it meets the early returns without a jump.
    // Halfway, at u = -0.5, it gives 1 - 0.4 + 0.55 = 1.15.
    const float c = 2.2f;
    return 1 + (c + 1) * u * u * u + c * u * u;
}

int LevelComplete::countedScore(int score, float t, float countTime) {
    // The end returns the score itself, free of float rounding. Halfway through, a score of 200
    // shows 200 * 0.75 = 150.
    if (countTime <= 0 || t >= countTime) return score;
    if (t <= 0) return 0;
    const float u = t / countTime;
    return int(float(score) * (1 - (1 - u) * (1 - u))); // quick at first, easing into the total
}

void LevelComplete::update() {
    if (shownFor_ < 0) return;
    shownFor_ += engine().time().unscaledDeltaTime;
    bool busy = false;
    for (size_t i = 0; i < stars.size() && i < starScales_.size(); ++i) {
        tk::Object* s = stars[i].get();
        if (!s || !s->activeSelf()) continue;
        // With the default times the third star starts at 0.45 + 2 * 0.45 = 1.35 seconds; before
        // its start t is negative and its size is zero.
        const float t = shownFor_ - (firstStarAt + starInterval * float(i));
        s->transform.setLocalScale(starScales_[i] * popScale(t, popTime));
        busy = busy || t < popTime;
        // This test would hold on every later frame too; popped_ limits each star to one chime a
        // showing.
        if (t > 0 && int(i) >= popped_) {
            popped_ = int(i) + 1;
            if (tk::AudioSource* chime = starSound.get()) {
                chime->setPitch(1.0f + 0.12f * float(i));
                chime->play();
            }
        }
    }
    // The count starts one interval after the last star that has popped. Each new pop pushes the
    // start back, so the score stays at 0 while lit stars are still to come. With three stars and
    // the default times it runs from 1.8 to 3.0 seconds.
    const float countFrom = firstStarAt + starInterval * float(std::max(popped_, 1));
    if (tk::Text* label = scoreLabel.get())
        label->text = "SCORE " + std::to_string(countedScore(levelScore_, shownFor_ - countFrom, countTime));
    // Ends the show only after the last star was drawn at full size and the label above was given
    // the whole score.
    if (!busy && shownFor_ > countFrom + countTime) shownFor_ = -1;
}

void LevelComplete::onEnable() {
    UIScreen::onEnable();
    tk::Engine& e = engine();
    GameManager* gm = GameManager::Instance(e);
    if (!gm) return;
    const int level = gm->currentLevel;

    if (level == 10)
        if (tk::Object* next = gameObject().find("DialogueBG/Next")) next->setActive(false);
    for (auto& s : stars) setActive(s.get(), false);

    for (int i = 0; i < gm->levelStars && i < int(stars.size()); ++i) setActive(stars[size_t(i)].get(), true);
    // The show: the lit stars start from nothing and pop in (their own sizes are the goal).
    if (starScales_.empty())
        for (auto& s : stars) starScales_.push_back(s ? s->transform.localScale() : tk::Vec3(1));
    // Must come after the sizes are stored, or zero would be stored as the goal. The stored sizes
    // are kept for later showings, which could find the stars in mid-pop.
    for (size_t i = 0; i < stars.size(); ++i)
        if (tk::Object* s = stars[i].get(); s && s->activeSelf()) s->transform.setLocalScale(tk::Vec3(0));
    // Three stars with 42 seconds left make 126; a negative count or time scores nothing.
    levelScore_ = std::max(0, gm->levelStars) * std::max(0, gm->levelRemainingTime);
    shownFor_ = 0;
    popped_ = 0;
    if (tk::Text* label = scoreLabel.get()) label->text = "SCORE 0";
    const bool threeStars = gm->levelStars > 2;
    setActive(objectOf(tooSlowText), !threeStars);
    setActive(objectOf(trophy), threeStars);

    const GameController* controller = e.findObjectOfType<GameController>();
    const float start = GameManager::TIMER ? GameManager::TIMER->startValue() : 0.0f;
    const float remaining = GameManager::TIMER ? GameManager::TIMER->RemainingTime : 0.0f;
    if (tk::Text* label = completionTime.get()) label->text = formatTimeTaken(start - remaining);

    // One save point: the next level, the bests, the totals and the unlocks go together.
    const auto done = SavedProgress::levelCompletion(e.prefs(), level, gm->levelStars, gm->levelRemainingTime,
                                                     [controller](int n) { return levelTimeOf(controller, n); });
    totalStars += done.totalStars;
    totalScore += done.totalScore;
    // The result is handed over for saving before any advert is asked for.
    SavedProgress::save(e, done.changes);

    if (AdsManager* ads = AdsManager::Instance(e)) {
        ads->ShowInterstitialZorviAD();
        ads->ShowInterstitialFB();
        ads->ShowAdmobBanner();
        ads->ShowBannerZorviTOP();
        ads->LoadBannerFBBottom();
    }
}

void LevelComplete::onDisable() {
    if (AdsManager* ads = AdsManager::Instance(engine())) {
        ads->DestroyBannerAdmobMedium();
        ads->DestroyFbBanner();
    }
}

void LevelComplete::OnNextButton() {
    GameManager* gm = GameManager::Instance(engine());
    if (!gm) return;
    gm->playButtonSound();
    gm->currentLevel += 1;
    gm->gameStatus = GAME_STATUS::GAME_PLAY;
    // Set back before the reload, so a slowed or stopped clock is not carried into the next drive.
    // The same scene is loaded again; only currentLevel tells it which level to run.
    engine().time().timeScale = 1.0f;
    engine().loadScene(engine().sceneIndex());
}
