#pragma once
#include "core/UIScreen.h"
#include "platform/core/FieldReader.h"

#include <vector>

// One button per mission level: green and open, or blue with a lock mark, with the level's
// saved stars. Redrawn from the saved progress each time the screen is shown.
//
// Each button object carries an image; child 0 is its lock mark, child 1 its three-star mark,
// and a child "Stars" holds the three star pictures.
class LevelSelection : public UIScreen {
    TK_COMPONENT(LevelSelection, UIScreen)
public:
    std::vector<tk::Ref<tk::Object>> locks;
    tk::Sprite greenSprite;
    tk::Sprite blueSprite;

    void onEnable() override;

    void OnLevelButton(int level);
    void OnBackButton();
    void OnBack();
    void OnNext();
};
