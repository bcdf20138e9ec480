#include "screens/SettingsMenu.h"

#include "core/GameManager.h"
#include "core/UIManager.h"
#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"

#include <algorithm>

TK_REGISTER(SettingsMenu) {
    t.field("controllerText", &SettingsMenu::controllerText);
    t.field("modeText", &SettingsMenu::modeText);
    t.field("onSprite", &SettingsMenu::onSprite);
    t.field("offSprite", &SettingsMenu::offSprite);
    t.field("soundImage", &SettingsMenu::soundImage);
    t.field("musicImage", &SettingsMenu::musicImage);
    t.field("modeNumber", &SettingsMenu::modeNumber);
    t.field("controllerNumber", &SettingsMenu::controllerNumber);
    t.method("OnSoundButton", &SettingsMenu::OnSoundButton);
    t.method("OnMusicButton", &SettingsMenu::OnMusicButton);
    t.method("OnControlsButton", &SettingsMenu::OnControlsButton);
    t.method("OnModeButton", &SettingsMenu::OnModeButton);
    t.method("OnMenuButton", &SettingsMenu::OnMenuButton);
}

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
int next(int value) { return value == 3 ? 1 : value + 1; }
int inRange(int value) { return std::clamp(value, 1, 3); }
void setText(const tk::Ref<tk::Text>& label, const std::string& text) {
    if (tk::Text* t = label.get()) t->text = text;
}
void setSprite(const tk::Ref<tk::Image>& image, const tk::Sprite& sprite) {
    if (tk::Image* i = image.get()) i->sprite = sprite;
}
} // namespace

bool SettingsMenu::audioPaused() const {
    tk::Audio* audio = engine().module<tk::Audio>();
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
    setSprite(soundImage, !gm || gm->isSound ? onSprite : offSprite);
    setSprite(musicImage, audioPaused() ? offSprite : onSprite);
}

void SettingsMenu::OnSoundButton() {
    GameManager* gm = GameManager::Instance(engine());
    if (!gm) return;
    gm->playButtonSound();
    if (gm->isSound) {
        setSprite(soundImage, offSprite);
        gm->isSound = false;
    } else {
        setSprite(soundImage, onSprite);
        gm->isSound = true;
    }
    // The music has its own button (the global pause); this one is for the effects.
    if (tk::Audio* audio = engine().module<tk::Audio>()) audio->setEffectsMuted(!gm->isSound);
}

void SettingsMenu::OnMusicButton() {
    if (GameManager* gm = GameManager::Instance(engine())) gm->playButtonSound();
    if (audioPaused()) {
        setAudioPaused(false);
        setSprite(musicImage, onSprite);
    } else {
        setSprite(musicImage, offSprite);
        setAudioPaused(true);
    }
}

void SettingsMenu::OnControlsButton() {
    GameManager* gm = GameManager::Instance(engine());
    if (gm) gm->playButtonSound();
    controllerNumber = next(controllerNumber);
    setText(controllerText, controlsLabel(controllerNumber));
    if (gm) gm->controlsType = controllerNumber;
}

void SettingsMenu::OnModeButton() {
    GameManager* gm = GameManager::Instance(engine());
    if (gm) gm->playButtonSound();
    modeNumber = next(modeNumber);
    setText(modeText, modeLabel(modeNumber));
    if (gm) gm->mode = modeNumber;
}

void SettingsMenu::OnMenuButton() {
    if (GameManager* gm = GameManager::Instance(engine())) gm->playButtonSound();
    if (UIManager* ui = GameManager::UI.get()) ui->Show(SCREEN_NAME::MAIN_MENU);
}
