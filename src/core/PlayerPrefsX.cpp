/*
 * Passes progress values to the engine's store, with booleans going through the integer calls.
 * Without a store, reads give 0 or false and writes return false.
 */
#include "core/PlayerPrefsX.h"

#include "platform/core/Engine.h"
#include "platform/core/Prefs.h"

bool PlayerPrefsX::SetBool(tk::Engine& engine, const std::string& name, bool value) {
    return SetInt(engine, name, value ? 1 : 0);
}

bool PlayerPrefsX::GetBool(tk::Engine& engine, const std::string& name) { return GetInt(engine, name) == 1; }

int PlayerPrefsX::GetInt(tk::Engine& engine, const std::string& name) {
    tk::Prefs* p = engine.prefs();
    return p ? p->getInt(name) : 0;
}

bool PlayerPrefsX::SetInt(tk::Engine& engine, const std::string& name, int value) {
    tk::Prefs* p = engine.prefs();
    return p && p->setInt(name, value);
}
