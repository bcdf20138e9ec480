/*
 * Polls the game status every update, so an object reactivated while play is stopped is switched
 * off again at the next one.
 */
#include "world/props/aaaa.h"

#include "core/GameManager.h"

TK_REGISTER(aaaa) { t.field("aa", &aaaa::aa); }

void aaaa::update() {
    GameManager* gm = GameManager::Instance(engine());
    if (!gm) return;
    const GAME_STATUS s = gm->gameStatus;
    if (s == GAME_STATUS::GAME_OVER || s == GAME_STATUS::PAUSE || s == GAME_STATUS::SUCCESS)
        if (tk::Object* o = aa.get()) o->setActive(false);
}
