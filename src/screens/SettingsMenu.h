#pragma once
#include "platform/core/Component.h"
#include "platform/ui/Graphic.h"

#include <string>

// The settings panel of the main menu: sound, music, steering controls and difficulty. The
// values live in the game state for the run of the app; the music switch is the global audio
// pause. Each time the panel is shown it reads the settings in force, so it never shows stale
// labels or icons after a return to the menus.
class SettingsMenu : public tk::Component {
    TK_COMPONENT(SettingsMenu, tk::Component)
public:
    tk::Ref<tk::Text> controllerText;
    tk::Ref<tk::Text> modeText;
    tk::Sprite onSprite;
    tk::Sprite offSprite;
    tk::Ref<tk::Image> soundImage;
    tk::Ref<tk::Image> musicImage;
    // The sound and music switches: the icon sits on a knob (its parent) that slides this far
    // right of the track's centre when on, as far left when off, in the knob's on or off colour.
    float knobTravel = 0;
    tk::Color knobOnColor{1, 0.56f, 0.12f, 1};
    tk::Color knobOffColor{0.45f, 0.5f, 0.58f, 1};
    int modeNumber = 1;
    int controllerNumber = 1;

    void onEnable() override;

    void OnSoundButton();
    void OnMusicButton();
    void OnControlsButton();
    void OnModeButton();
    void OnMenuButton();

    // Labels of the values 1 to 3. The on-screen buttons read "BUTTONS" while the panel still
    // shows the value it opened with, and "ARROWS" once the player cycles back to them.
    static std::string controlsLabel(int value);
    static std::string modeLabel(int value);
    static constexpr const char* kButtonsAtOpen = "BUTTONS";

private:
    void showSwitch(const tk::Ref<tk::Image>& icon, bool on);
    bool audioPaused() const;
    void setAudioPaused(bool paused);
};
