/*
 * Reads the saved progress and builds the changes for its save points. The readers ask the store
 * for a value within its range and return a new player's value when the store pointer is null. The
 * functions returning changes store nothing: the caller must pass the result to save().
 * levelCompletion works from the same readers, so it sees the store as it stood before its own
 * changes.
 */
#include "core/SavedProgress.h"

#include "core/AppConstants.h"
#include "platform/core/Engine.h"

#include <algorithm>
#include <climits>
#include <string>

namespace {

std::string starsKey(int level) { return AppConstants::LEVEL_STARS + std::to_string(level); }
std::string secondsKey(int level) { return AppConstants::LEVEL_REMAINING_TIME + std::to_string(level); }

} // namespace

int SavedProgress::unlockedLevel(const tk::Prefs* prefs) {
    return prefs ? prefs->getInt(AppConstants::LEVEL, 1, kLevels + 1, 1) : 1;
}

int SavedProgress::levelStars(const tk::Prefs* prefs, int level) {
    return prefs ? prefs->getInt(starsKey(level), 0, 3, 0) : 0;
}

int SavedProgress::levelSeconds(const tk::Prefs* prefs, int level, int levelTime) {
    // A negative level time counts as 0, so the range's upper end never falls below its lower one.
    return prefs ? prefs->getInt(secondsKey(level), 0, std::max(0, levelTime), 0) : 0;
}

int SavedProgress::totalStars(const tk::Prefs* prefs) {
    return prefs ? prefs->getInt(AppConstants::TOTAL_STARS, 0, 3 * kLevels, 0) : 0;
}

int SavedProgress::score(const tk::Prefs* prefs) {
    return prefs ? prefs->getInt(AppConstants::SCORES, 0, INT_MAX, 0) : 0;
}

tk::PrefChanges SavedProgress::firstRunSetUp() {
    tk::PrefChanges c;
    c.setInt(AppConstants::IS_FIRST_TIME, 1);
    // Despite the key's name, 1 marks a truck as open: levelCompletion and truckUnlock write 1 to
    // unlock.
    c.setInt(AppConstants::IS_LOCKED_CAR2, 1);
    c.setInt(AppConstants::IS_LOCKED_CAR3, 0);
    c.setInt(AppConstants::IS_LOCKED_CAR4, 0);
    c.setInt(AppConstants::IS_LOCKED_CAR5, 0);
    c.setInt(AppConstants::IS_LOCKED_CAR6, 0);
    c.setInt(AppConstants::INTERSTITIAL_AD, 0);
    c.setInt(AppConstants::LEVEL, 1);
    c.setInt(AppConstants::SCORES, 0);
    c.setInt(AppConstants::TOTAL_STARS, 0);
    for (int n = 1; n <= kLevels; ++n) {
        c.setInt(starsKey(n), 0);
        c.setInt(secondsKey(n), 0);
    }
    return c;
}

SavedProgress::Completion SavedProgress::levelCompletion(const tk::Prefs* prefs, int level, int stars, int seconds,
                                                         const std::function<int(int)>& levelTime) {
    Completion done;
    tk::PrefChanges& c = done.changes;
    level = std::clamp(level, 1, kLevels);
    stars = std::clamp(stars, 0, 3);
    // The level is clamped first, so levelTime is asked only about levels 1 to 10. It must hold a
    // callable, as an empty std::function throws.
    seconds = std::clamp(seconds, 0, std::max(0, levelTime(level)));

    int unlocked = unlockedLevel(prefs);
    // Finishing level 3 with 3 open opens 4; replaying 2 writes nothing here. Finishing 10 stores
    // 11.
    if (level >= unlocked) {
        unlocked = std::min(unlocked + 1, kLevels + 1);
        c.setInt(AppConstants::LEVEL, unlocked);
    }
    // Stars and seconds improve separately: a best of 2 stars and 40 s, replayed with 3 stars and
    // 25 s, becomes 3 and 40 and adds 120 to the score.
    const int bestStars = std::max(levelStars(prefs, level), stars);
    const int bestSeconds = std::max(levelSeconds(prefs, level, levelTime(level)), seconds);
    if (bestStars != levelStars(prefs, level)) c.setInt(starsKey(level), bestStars);
    if (bestSeconds != levelSeconds(prefs, level, levelTime(level))) c.setInt(secondsKey(level), bestSeconds);

    // Summed over the open levels, at most ten of them: the totals stay within 30 stars and
    // three times the levels' time.
    for (int n = 1; n <= std::min(unlocked, kLevels); ++n) {
        // The new bests are only in the change set so far; the store would still give this level's
        // old ones.
        const int s = n == level ? bestStars : levelStars(prefs, n);
        const int t = n == level ? bestSeconds : levelSeconds(prefs, n, levelTime(n));
        done.totalStars += s;
        done.totalScore += s * t;
    }
    c.setInt(AppConstants::TOTAL_STARS, done.totalStars);
    c.setInt(AppConstants::SCORES, done.totalScore);

    if (level == 3) c.setInt(AppConstants::IS_LOCKED_CAR3, 1);
    if (level == 5) c.setInt(AppConstants::IS_LOCKED_CAR4, 1);
    if (level == 7) c.setInt(AppConstants::IS_LOCKED_CAR5, 1);
    return done;
}

tk::PrefChanges SavedProgress::truckUnlock(int index) {
    // Index 2 gives the key IS_LOCKED_CAR3.
    return tk::PrefChanges().setInt("IS_LOCKED_CAR" + std::to_string(index + 1), 1);
}

bool SavedProgress::save(tk::Engine& engine, const tk::PrefChanges& changes) {
    tk::Prefs* p = engine.prefs();
    return p && p->save(changes);
}
