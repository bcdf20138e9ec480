/*
 * Holds the spelling of the saved keys in one place, so code that writes a value and code that
 * reads it agree. Changing a string leaves values already saved under the old one unread. The
 * strings are static inline members, so several source files can include the header without
 * defining them twice.
 */
#pragma once
#include <string>

// Keys of the saved progress. Per-level keys are the base key followed by the level number
// ("LEVEL_STARS3", "LEVEL_REMAINING_TIME10").
class AppConstants {
public:
    static inline const std::string IS_FIRST_TIME = "IS_FIRST_TIME";
    static inline const std::string INTERSTITIAL_AD = "INTERSTITIAL_AD";
    static inline const std::string LEVEL = "LEVEL";
    static inline const std::string IS_LOCKED_CAR2 = "IS_LOCKED_CAR2";
    static inline const std::string IS_LOCKED_CAR3 = "IS_LOCKED_CAR3";
    static inline const std::string IS_LOCKED_CAR4 = "IS_LOCKED_CAR4";
    static inline const std::string IS_LOCKED_CAR5 = "IS_LOCKED_CAR5";
    static inline const std::string IS_LOCKED_CAR6 = "IS_LOCKED_CAR6";
    static inline const std::string LEVEL_STARS = "LEVEL_STARS";
    static inline const std::string LEVEL_REMAINING_TIME = "LEVEL_REMAINING_TIME";
    static inline const std::string TOTAL_STARS = "TOTAL_STARS";
    static inline const std::string SCORES = "SCORES";
    static inline const std::string CAREER = "CAREER";
};
