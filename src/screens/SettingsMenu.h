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
    bool audioPaused() const;
    void setAudioPaused(bool paused);
};
