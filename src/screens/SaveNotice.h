#pragma once
#include "platform/core/Component.h"

// A small note near the top-left corner, below the banners, the top bar and the back button (the
// one place every layout from 4:3 to 21:9 leaves free of banner slots), while the saved progress
// cannot be written (full disk, read-only folder, a file another program holds): the player
// knows the run's progress is only kept until the game is closed. It goes once a save succeeds.
class SaveNotice : public tk::Component {
    TK_COMPONENT(SaveNotice, tk::Component)
public:
    tk::Ref<tk::Object> notice;

    void onEnable() override;
    void update() override;

private:
    void refresh();
};
