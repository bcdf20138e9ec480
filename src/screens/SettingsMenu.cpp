/*
 * Shows and changes the settings held by GameManager and the audio module. onEnable() copies the
 * controls and mode into the panel's own counters; each button then steps its counter, rewrites
 * the label and stores the value back. The two switches keep no copy here: sound is read from
 * gm->isSound and music from the audio module's pause. Without a GameManager the counters start at
 * 1 and still cycle, but nothing is stored.
 */
#include "screens/SettingsMenu.h"

#include "core/GameManager.h"
#include "core/UIManager.h"
#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>

TK_REGISTER(SettingsMenu) {
    t.field("controllerText", &SettingsMenu::controllerText);
    t.field("modeText", &SettingsMenu::modeText);
    t.field("onSprite", &SettingsMenu::onSprite);
    t.field("offSprite", &SettingsMenu::offSprite);
    t.field("soundImage", &SettingsMenu::soundImage);
    t.field("musicImage", &SettingsMenu::musicImage);
    t.field("knobTravel", &SettingsMenu::knobTravel);
    t.field("knobOnColor", &SettingsMenu::knobOnColor);
    t.field("knobOffColor", &SettingsMenu::knobOffColor);
    t.field("modeNumber", &SettingsMenu::modeNumber);
    t.field("controllerNumber", &SettingsMenu::controllerNumber);
    t.method("OnSoundButton", &SettingsMenu::OnSoundButton);
    t.method("OnMusicButton", &SettingsMenu::OnMusicButton);
    t.method("OnControlsButton", &SettingsMenu::OnControlsButton);
    t.method("OnModeButton", &SettingsMenu::OnModeButton);
    t.method("OnMenuButton", &SettingsMenu::OnMenuButton);
}

// Any value other than 2 or 3 reads as the first choice; modeLabel() does the same.
std::string SettingsMenu::controlsLabel(int value) {
    switch (value) {
    case 2: return "ACCELEROMETER";
    case 3: return "STEERING";
    default: return "ARROWS";
    }
}

std::string SettingsMenu::modeLabel(int value) {
    switch (value) {
    case 2: return "NORMAL";
    case 3: return "HARD";
    default: return "EASY";
    }
}

namespace {
// Cycles 1, 2, 3 and back to 1. It wraps only at exactly 3, so a counter that started at 5 would
// climb for ever; inRange() prevents that when the panel opens, turning 0 into 1 and 5 into 3.
int next(int value) { return value == 3 ? 1 : value + 1; }
int inRange(int value) { return std::clamp(value, 1, 3); }
void setText(const tk::Ref<tk::Text>& label, const std::string& text) {
    if (tk::Text* t = label.get()) t->text = text;
}
} // namespace

// Swaps the icon's sprite, then moves and colours the knob it sits on. With a knobTravel of 20 the
// knob stands at x = 20 when on and -20 when off; at 0 or less only the sprite changes.
void SettingsMenu::showSwitch(const tk::Ref<tk::Image>& icon, bool on) {
    tk::Image* i = icon.get();
    if (!i) return;
    i->sprite = on ? onSprite : offSprite;
    if (knobTravel <= 0) return;
    tk::Object* knob = i->gameObject().parent();
    if (!knob) return;
    // Only x is written, so the knob keeps the height the layout gave it.
    if (auto* rt = knob->getComponent<tk::RectTransform>()) rt->anchoredPosition.x = on ? knobTravel : -knobTravel;
    if (auto* img = knob->getComponent<tk::Image>()) img->color = on ? knobOnColor : knobOffColor;
}

bool SettingsMenu::audioPaused() const {
    tk::Audio* audio = engine().module<tk::Audio>();
    // With no audio module this is false, so the music switch shows as on.
    return audio && audio->paused();
}

void SettingsMenu::setAudioPaused(bool paused) {
    if (tk::Audio* audio = engine().module<tk::Audio>()) audio->setPaused(paused);
}

// Every time the panel is shown: the counters, labels and icons of the settings in force.
void SettingsMenu::onEnable() {
    GameManager* gm = GameManager::Instance(engine());
    controllerNumber = inRange(gm ? gm->controlsType : 1);
    modeNumber = inRange(gm ? gm->mode : 1);
    setText(controllerText, controllerNumber == 1 ? std::string(kButtonsAtOpen) : controlsLabel(controllerNumber));
    setText(modeText, modeLabel(modeNumber));
    // Sound counts as on when there is no GameManager to ask.
    showSwitch(soundImage, !gm || gm->isSound);
    showSwitch(musicImage, !audioPaused());
}

void SettingsMenu::OnSoundButton() {
    GameManager* gm = GameManager::Instance(engine());
    if (!gm) return;
    // The click is requested before isSound changes, so it is played under the setting the player
    // is leaving.
    gm->playButtonSound();
    if (gm->isSound) {
        showSwitch(soundImage, false);
        gm->isSound = false;
    } else {
        showSwitch(soundImage, true);
        gm->isSound = true;
    }
    // The music has its own button (the global pause); this one is for the effects.
    if (tk::Audio* audio = engine().module<tk::Audio>()) audio->setEffectsMuted(!gm->isSound);
}

void SettingsMenu::OnMusicButton() {
    // As with the sound switch, the click comes before the pause is changed.
    if (GameManager* gm = GameManager::Instance(engine())) gm->playButtonSound();
    if (audioPaused()) {
        setAudioPaused(false);
        showSwitch(musicImage, true);
    } else {
        showSwitch(musicImage, false);
        setAudioPaused(true);
    }
}

void SettingsMenu::OnControlsButton() {
    GameManager* gm = GameManager::Instance(engine());
    if (gm) gm->playButtonSound();
    // From STEERING (3) the next press gives ARROWS (1). The label changes even without a
    // GameManager.
    controllerNumber = next(controllerNumber);
    setText(controllerText, controlsLabel(controllerNumber));
    if (gm) gm->controlsType = controllerNumber;
}

void SettingsMenu::OnModeButton() {
    GameManager* gm = GameManager::Instance(engine());
    if (gm) gm->playButtonSound();
    modeNumber = next(modeNumber);
    setText(modeText, modeLabel(modeNumber));
    // Stored at once, so closing the panel needs no confirming step.
    if (gm) gm->mode = modeNumber;
}

void SettingsMenu::OnMenuButton() {
    if (GameManager* gm = GameManager::Instance(engine())) gm->playButtonSound();
    if (UIManager* ui = GameManager::UI.get()) ui->Show(SCREEN_NAME::MAIN_MENU);
}
