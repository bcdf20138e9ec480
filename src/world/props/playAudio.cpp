/*
 * Measures the distance to the tracked objects every update and sets the active state of aa from
 * the result. One near object is enough, so the search ends at the first match.
 */
#include "world/props/playAudio.h"

TK_REGISTER(playAudio) {
    t.field("player", &playAudio::player);
    t.field("player1", &playAudio::player1);
    t.field("player2", &playAudio::player2);
    t.field("player3", &playAudio::player3);
    t.field("player4", &playAudio::player4);
    t.field("player5", &playAudio::player5);
    t.field("player6", &playAudio::player6);
    t.field("player7", &playAudio::player7);
    t.field("aa", &playAudio::aa);
}

void playAudio::update() {
    tk::Object* shown = aa.get();
    if (!shown) return;
    const tk::Vec3 here = transform().position();
    // A tracked object left unset (or gone) is simply not near.
    for (const tk::TransformRef* t : {&player, &player1, &player2, &player3, &player4, &player5, &player6, &player7}) {
        const tk::Object* o = t->get();
        // The comparison is strict and in three dimensions: at exactly 30 units the object counts
        // as away, and a difference in height adds to the distance.
        if (o && glm::distance(o->transform.position(), here) < kRange) {
            shown->setActive(true);
            return;
        }
    }
    // Reached only when no tracked object was near, because a match returns from inside the loop.
    shown->setActive(false);
}
