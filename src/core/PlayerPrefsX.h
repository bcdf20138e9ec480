#pragma once
#include <string>

namespace tk { class Engine; }

// Booleans in the saved progress: true is stored as 1, false as 0; a key reads true only when
// it holds exactly 1 (absent keys, 0 and any other number read false).
class PlayerPrefsX {
public:
    // Returns false, storing nothing, when the store reports an error.
    static bool SetBool(tk::Engine& engine, const std::string& name, bool value);
    static bool GetBool(tk::Engine& engine, const std::string& name);
    // Integers of the saved progress (0 when never written or when there is no store).
    static int GetInt(tk::Engine& engine, const std::string& name);
    static bool SetInt(tk::Engine& engine, const std::string& name, int value);
};
