/*
 * Turns the truck's trigger contacts into the course of the mission. The tag of the touched object
 * selects the case, which changes the tanker or the lives, raises mission events and may start a
 * routine. The routines wait a moment, then write the outcome to GameManager and show the closing
 * screen, or in free ride end with an advert. A delivery counts only after the oil station has
 * filled the tanker.
 */
#include "core/Player.h"

#include "ads/AdsManager.h"
#include "core/GameManager.h"
#include "core/MissionEvents.h"
#include "core/Timer.h"
#include "core/UIManager.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/VehicleController.h"

#include <cmath>

TK_REGISTER(Player) {
    t.field("IsTankerFull", &Player::IsTankerFull);
    t.field("Lives", &Player::Lives);
    t.field("isReadyToCrash", &Player::isReadyToCrash);
    t.field("Explosion", &Player::Explosion);
    t.field("Explosion1", &Player::Explosion1);
    t.field("aaww", &Player::aaww);
    t.field("aaaass", &Player::aaaass);
    t.method("MakeReadyToCrash", &Player::MakeReadyToCrash);
}

namespace {

void setActive(const tk::Ref<tk::Object>& o, bool active) {
    if (tk::Object* obj = o.get()) obj->setActive(active);
}

} // namespace

void Player::awake() {
    GameManager::player.reset(this);
    IsTankerFull = false;
    tk::Object* followed = nullptr;
    for (size_t i = 0; i < gameObject().childCount(); ++i)
        if (gameObject().child(i)->name == "FollowedObject") { followed = gameObject().child(i); break; }
    followed_.reset(followed);
    vehicle_.reset(getComponent<tk::VehicleController>());
    ThisRigidBody.reset(getComponent<tk::Rigidbody>());
}

void Player::start() {
    Lives = 3;
}

tk::Transform* Player::FollowdObject() const {
    tk::Object* o = followed_.get();
    return o ? &o->transform : nullptr;
}

// BrakeToRest watches for the change to kinematic and starts its glide there, so freezing a truck
// that is already held does not restart the stop.
void Player::setFrozen(bool frozen) {
    if (tk::Rigidbody* body = ThisRigidBody.get()) body->setKinematic(frozen);
}

void Player::MakeReadyToCrash() {
    isReadyToCrash = true;
}

int Player::starsFor(float remainingTime, float startTime) {
    // With a start of 100, 75 left earns 3 stars, 55 earns 2 and 50 earns 1. When no timer exists
    // both values are 0, the share is NaN, every comparison fails and the result is 1 star.
    const float share = remainingTime / startTime;
    const float p = share * 100.0f;
    if (p > 60.0f) return 3;
    if (p > 50.0f) return 2;
    return 1;
}

void Player::onTriggerEnter(tk::Collider& other) {
    tk::Object& touched = other.gameObject();
    // A truck made of several colliders can report one volume more than once in a step; a volume
    // that has just been used (and so switched off) counts once.
    if (!touched.activeInHierarchy()) return;
    GameManager* gm = GameManager::Instance(engine());
    if (!gm) return;
    const std::string& tag = touched.tag;

    auto tell = [this](MissionEvent e) { engine().service<MissionEvents>().raise(e, *this); };
    if (tag == "DeliveryPoint") {
        if (gm->gameStatus != GAME_STATUS::GAME_PLAY) return;
        if (IsTankerFull) {
            // Switched off before anything else, so a second collider reporting the same volume is
            // stopped by the check at the top.
            touched.setActive(false);
            setFrozen(true);
            startCoroutine(CompleteLevel());
        } else {
            tell(MissionEvent::EmptyAtDelivery);
        }
    } else if (tag == "DeadArea") {
        tell(MissionEvent::LeftTheRoad);
        startCoroutine(GameOver());
    } else if (tag == "OilStation") {
        if (IsTankerFull) return;
        // The trigger goes off together with its parent.
        if (tk::Object* station = touched.parent()) station->setActive(false);
        IsTankerFull = true;
        setFrozen(true);
        tell(MissionEvent::FillingUp);
    } else if (tag == "Hurdle") {
        // After a hit, further hurdles are ignored for two seconds, so one crash through several
        // pieces costs one life.
        if (!isReadyToCrash) return;
        if (Lives > 0) {
            Lives -= 1;
            isReadyToCrash = false;
            // Found by the name given in TK_REGISTER, so the two strings must change together.
            invoke("MakeReadyToCrash", 2.0f);
        }
        // Raised after the life is taken, so listeners that read Lives see the new count.
        if (gm->gameStatus == GAME_STATUS::GAME_PLAY) tell(MissionEvent::HurdleHit);
        if (Lives == 0) {
            if (gm->gameStatus == GAME_STATUS::GAME_PLAY && gm->GameMode == GAME_MODE::LEVELS) {
                setActive(Explosion, true);
                setActive(Explosion1, true);
                tell(MissionEvent::Wrecked);
                startCoroutine(MyMethod());
            }
            if (Lives == 0 && gm->gameStatus == GAME_STATUS::GAME_PLAY && gm->GameMode == GAME_MODE::FREE_RIDE) {
                tell(MissionEvent::Wrecked);
                startCoroutine(MyMethod());
            }
        }
    } else if (tag == "kill") {
        setActive(Explosion, true);
        setActive(Explosion1, true);
        startCoroutine(MyMethod());
    }
}

tk::Routine Player::CompleteLevel() {
    co_await tk::WaitForSeconds{2.0f};
    GameManager* gm = GameManager::Instance(engine());
    // The drive may have ended during the wait. Whichever outcome is written first stands, and a
    // later one stops here.
    if (!gm || gm->gameStatus != GAME_STATUS::GAME_PLAY) co_return;
    setFrozen(true);
    Timer* timer = GameManager::TIMER.get();
    const float remaining = timer ? timer->RemainingTime : 0.0f;
    const float start = timer ? timer->startValue() : 0.0f;
    gm->levelStars = starsFor(remaining, start);
    // The fraction is dropped: 41.9 seconds left are stored as 41.
    gm->levelRemainingTime = int(std::trunc(remaining));
    gm->gameStatus = GAME_STATUS::SUCCESS;
    if (UIManager* ui = GameManager::UI.get()) ui->Show(SCREEN_NAME::LEVEL_COMPLETE);
}

tk::Routine Player::GameOver() {
    co_await tk::WaitForSeconds{2.0f};
    GameManager* gm = GameManager::Instance(engine());
    // Touching a dead area twice starts two routines; the second finds GAME_OVER already set and
    // ends here.
    if (!gm || gm->gameStatus != GAME_STATUS::GAME_PLAY) co_return;
    setFrozen(true);
    gm->gameStatus = GAME_STATUS::GAME_OVER;
    gm->endReason = END_REASON::WATER; // the dead areas are the river, the lake and the marsh
    if (UIManager* ui = GameManager::UI.get()) ui->Show(SCREEN_NAME::GAME_OVER);
}

tk::Routine Player::MyMethod() {
    GameManager* gm = GameManager::Instance(engine());
    if (!gm) co_return;
    if (gm->GameMode == GAME_MODE::LEVELS) {
        co_await tk::WaitForSeconds{1.5f};
        // Fetched again because the manager found before the wait may be gone by now.
        gm = GameManager::Instance(engine());
        if (!gm) co_return;
        gm->gameStatus = GAME_STATUS::GAME_OVER;
        // A "kill" contact takes no life, so lives left over mean WRECK, while 0 means the hurdles
        // used them up.
        gm->endReason = Lives == 0 ? END_REASON::HURDLES : END_REASON::WRECK;
        if (UIManager* ui = GameManager::UI.get()) ui->Show(SCREEN_NAME::GAME_OVER);
    } else if (gm->GameMode == GAME_MODE::FREE_RIDE) {
        // Free ride writes no outcome: the status stays as it was, and `aaww` is shown for three
        // seconds before the advert is requested.
        setActive(aaww, true);
        co_await tk::WaitForSeconds{3.0f};
        setActive(aaww, false);
        if (AdsManager* ads = AdsManager::Instance(engine())) ads->ShowInterstitialZorviAD();
    }
}
