#pragma once
#include "platform/core/Component.h"

// A small note in the bottom-right corner, clear of the banner slots, while the saved progress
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
