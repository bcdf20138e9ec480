/*
 * Gives tests one shared list of strings and a component that appends its tag and the hook's name
 * on each call, so order can be checked across objects.
 */
#pragma once
// Components that write what the engine calls on them into a shared list.
#include "platform/core/Engine.h"

#include <string>
#include <vector>

// Inline with a static local, so all source files share one list.
inline std::vector<std::string>& calls() {
    static std::vector<std::string> c;
    return c;
}

class Recorder : public tk::Component {
    TK_COMPONENT(Recorder, tk::Component)
public:
    // Read at each call: a change affects later entries only.
    std::string tag;
    void awake() override { calls().push_back(tag + ".awake"); }
    void onEnable() override { calls().push_back(tag + ".onEnable"); }
    void start() override { calls().push_back(tag + ".start"); }
    void update() override { if (logUpdates) calls().push_back(tag + ".update"); }
    void lateUpdate() override { if (logUpdates) calls().push_back(tag + ".lateUpdate"); }
    void onDisable() override { calls().push_back(tag + ".onDisable"); }
    void onDestroy() override { calls().push_back(tag + ".onDestroy"); }
    void Ping() { calls().push_back(tag + ".Ping"); }
    void Count(int n) { calls().push_back(tag + ".Count" + std::to_string(n)); }
    bool logUpdates = true;
};
