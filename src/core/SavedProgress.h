#pragma once
#include "platform/core/Prefs.h"

#include <functional>

namespace tk { class Engine; }

// The player's progress as the game reads and saves it. Reads are brought into range (a value
// out of range or not an integer is repaired on reading, and logged once); the game's three
// save points are each one set of changes that reaches the file whole or not at all.
class SavedProgress {
public:
    static constexpr int kLevels = 10;
    // The highest level open to play: 1 (a new player) to 11 (all ten done).
    static int unlockedLevel(const tk::Prefs* prefs);
    static int levelStars(const tk::Prefs* prefs, int level);                 // 0 to 3
    static int levelSeconds(const tk::Prefs* prefs, int level, int levelTime); // 0 to the level's time
    static int totalStars(const tk::Prefs* prefs);                            // 0 to 30
    static int score(const tk::Prefs* prefs);                                 // 0 and up

    // The first run's defaults: level 1 open, no stars, the first two trucks.
    static tk::PrefChanges firstRunSetUp();

    // A finished level with its stars and the seconds left on the countdown: the next level
    // opens, the level's bests improve, the totals are summed again and the trucks that come
    // with levels 3, 5 and 7 unlock. `levelTime(n)` is level n's time limit in whole seconds.
    struct Completion {
        tk::PrefChanges changes;
        int totalStars = 0;
        int totalScore = 0;
    };
    static Completion levelCompletion(const tk::Prefs* prefs, int level, int stars, int seconds,
                                      const std::function<int(int)>& levelTime);

    // The truck at `index` (0-based, as the showroom counts) bought with a watched video.
    static tk::PrefChanges truckUnlock(int index);

    // Writes a save point; false when it waits in memory (or there is no store).
    static bool save(tk::Engine& engine, const tk::PrefChanges& changes);
};
