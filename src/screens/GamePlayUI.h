#pragma once
#include "core/MissionEvents.h"
#include "core/UIScreen.h"

namespace tk {
class Image;
class Text;
} // namespace tk

// The in-game HUD: lives, pause button, minimap, the instructions on the first drive of a run,
// and the overlays the mission's events show (refill bar, empty-tank message, danger flash).
class GamePlayUI : public UIScreen {
    TK_COMPONENT(GamePlayUI, UIScreen)
public:
    tk::Ref<tk::Object> emptyTankMessage;
    tk::Ref<tk::Object> refillIndicator;
    tk::Ref<tk::Text> barProgress;
    tk::Ref<tk::Image> loadingBar;
    tk::Ref<tk::Object> miniMap, miniMap1, miniMap2, miniMap3, miniMap4, miniMap5, miniMap6, miniMap7,
        miniMap8, miniMap9;
    tk::Ref<tk::Object> insObj;
    tk::Ref<tk::Object> dangerSheet;
    tk::Ref<tk::Text> lives;
    // What only a mission has: free ride shows neither lives nor a clock, nor the minimap's legend.
    tk::Ref<tk::Object> livesPanel, clockPanel;
    tk::Ref<tk::Object> minimapLegend; // names the station's and the delivery's marks

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    void update() override;

    void OnPauseButton();
    // Leaving the app (another window, a call, the home button) pauses the drive.
    void onApplicationFocus(bool hasFocus) override;
    void RefillTanker();
    void ShowRefillMessage();
    void HideRefillMessage();
    // The danger flash; it runs on the truck that hit the hurdle.
    tk::Routine ShowDangerSheet();
    void HideDangerSheet();
    void DisableMiniMap();

    bool isRefilling() const { return refilling_; }

private:
    void onMission(MissionEvent e, Player& truck);
    tk::Routine RefillTankerCoroutine();
    void startRefillRoutine();
    void setMiniMap(bool on);
    // A refill under way when the HUD is switched off (pause) is taken up again when it returns.
    bool refilling_ = false;
    bool guiPicturesShown_ = true;
    MissionEvents::Token missionToken_ = 0;
};
