#pragma once
#include "core/UIScreen.h"
#include "platform/ui/Graphic.h"

#include <vector>

class AdsManager;

// The truck showroom: one truck at a time on its turntable, the watch-video message while the
// shown truck is locked, and play with an available one. A rewarded video watched to its end
// unlocks the truck on show.
class SelectionMenu : public UIScreen {
    TK_COMPONENT(SelectionMenu, UIScreen)
public:
    std::vector<tk::Ref<tk::Object>> selectionVehicles;
    tk::Ref<tk::Object> watchVideoMessage;
    int vehicleIndex = 0;
    // The shown truck's name on screen (optional): entry i names truck i+1.
    tk::Ref<tk::Text> truckLabel;
    std::vector<std::string> truckNames;

    void onEnable() override;
    void onDisable() override;
    void start() override;
    void update() override;
    void onApplicationFocus(bool hasFocus) override;

    void OnNavigateNextButton();
    void OnNavigatePreviousButton();
    void OnPlayButton();
    void ShowRewardedVideo();
    void OnVideoCompleted();
    void UnlockCar();
    void OnMenuButton() override;

    // Truck index+1 can be played: truck 1 always, the others once their saved key reads true.
    bool isAvailable(int index) const;
    // The keyboard unlock is for developers: a developer build, or the setting "developer" = "1".
    bool developerMode() const;

private:
    void refreshWatchVideoMessage();
    void showTruck(int index, bool shown);
    void refreshTruckLabel();
    void listenForRewards(bool listen);
    // The ad manager listened to, and its token.
    tk::Ref<AdsManager> rewardSource_;
    int rewardSubscription_ = -1;
};
