#include "platform/physics/PhysicsFixture.h"

#include "core/BrakeToRest.h"
#include "core/Fireball.h"
#include "core/SmokeColumn.h"
#include "core/GameManager.h"
#include "core/MissionEvents.h"
#include "core/Player.h"
#include "core/TruckDriver.h"
#include "core/TruckEffects.h"
#include "core/TruckSounds.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/Sounds.h"
#include "platform/core/SceneLoader.h"
#include "platform/input/Input.h"
#include "platform/physics/VehicleController.h"
#include "platform/render/Particles.h"
#include "world/props/FuelPump.h"
#include "world/props/HurdleKnock.h"

#include <gtest/gtest.h>

#include <string>

using namespace tk;

namespace {

constexpr float kDt = 1.0f / 60.0f;

// One of the game's trucks on the flat ground, with sound and input.
struct SoundWorld : PhysicsWorld {
    Audio* audio = nullptr;
    Input* input = nullptr;
    VehicleController* vc = nullptr;
    TruckDriver* driver = nullptr;
    TruckSounds* sounds = nullptr;

    explicit SoundWorld(int truck = 1) : PhysicsWorld(true, std::filesystem::path(TANKER_SOURCE_DIR) / "content") {
        audio = engine.addModule(std::make_unique<Audio>(std::filesystem::path(TANKER_SOURCE_DIR) / "content"));
        input = engine.addModule(std::make_unique<Input>());
        std::string error;
        Object* o = SceneLoader::instantiate(engine, "truck" + std::to_string(truck), nullptr, error);
        EXPECT_TRUE(o) << error;
        if (!o) return;
        o->transform.setPosition({0, 0.2f, 0});
        vc = o->getComponent<VehicleController>();
        driver = o->getComponent<TruckDriver>();
        sounds = o->getComponent<TruckSounds>();
        EXPECT_TRUE(driver && sounds);
        if (driver) driver->setAutopilot(true);
    }
    void drive(float throttle, float brake, int frames = 1, float steer = 0) {
        driver->setAutopilotInput({steer, throttle, brake});
        for (int i = 0; i < frames; ++i) engine.frame(kDt);
    }
    AudioSource& engineSound() { return *sounds->engineSound.get(); }
};

} // namespace

// The prefabs are what the showroom puts on its turntable too: there the controller is off and
// the body kinematic, and no sound of the truck may play.
TEST(TruckSound, EveryTruckHasItsSoundsAndStaysSilentOnShow) {
    for (int truck = 1; truck <= 5; ++truck) {
        SCOPED_TRACE(testing::Message() << "truck" << truck);
        SoundWorld w(truck);
        ASSERT_TRUE(w.vc && w.sounds);
        ASSERT_TRUE(w.sounds->engineSound && w.sounds->hornSound && w.sounds->crashSound);
        EXPECT_EQ(w.sounds->engineSound->clip, "engine");
        EXPECT_TRUE(w.sounds->engineSound->loop);
        EXPECT_EQ(w.sounds->hornSound->clip, "horn");
        EXPECT_EQ(w.sounds->crashSound->clip, "crash");

        w.vc->setEnabled(false);
        w.vc->body()->setKinematic(true);
        w.input->injectKey("H", true);
        w.run(2);
        EXPECT_EQ(w.audio->playingCount(), 0);
    }
}

TEST(TruckSound, EngineIdlesStandingRevsUpWithSpeedAndStopsWhenNotDriven) {
    SoundWorld w;
    ASSERT_TRUE(w.vc);
    w.drive(0, 0, 90);
    ASSERT_TRUE(w.engineSound().isPlaying());
    const EngineTone idle = engineTone(0);
    EXPECT_NEAR(w.engineSound().pitch, idle.pitch, 0.01f);
    EXPECT_NEAR(w.audio->heard(w.engineSound().voice()).volume, idle.volume * 0.55f, 0.01f);

    // Pitch and volume at 10, 25 and 45 km/h under full throttle, each above the one before.
    float pitch = w.engineSound().pitch, volume = w.audio->heard(w.engineSound().voice()).volume;
    for (float kmh : {10.0f, 25.0f, 45.0f}) {
        SCOPED_TRACE(kmh);
        for (int i = 0; i < 60 * 60 && w.vc->speedKmh() < kmh; ++i) w.drive(1, 0);
        ASSERT_GE(w.vc->speedKmh(), kmh);
        const VoiceParams heard = w.audio->heard(w.engineSound().voice());
        EXPECT_GT(w.engineSound().pitch, pitch);
        EXPECT_GT(heard.volume, volume);
        EXPECT_NEAR(heard.pitch, w.engineSound().pitch, 1e-4f) << "the voice plays what the source says";
        pitch = w.engineSound().pitch;
        volume = heard.volume;
    }
    const int voice = w.engineSound().voice();
    w.drive(1, 0, 30);
    EXPECT_EQ(w.engineSound().voice(), voice) << "the loop runs on, it does not restart";

    // Frozen in place (the body kinematic), then the controller switched off: silent both times,
    // and running again when the truck is driven again.
    w.vc->body()->setKinematic(true);
    w.drive(0, 0);
    EXPECT_FALSE(w.engineSound().isPlaying());
    w.vc->body()->setKinematic(false);
    w.drive(0, 0);
    EXPECT_TRUE(w.engineSound().isPlaying());
    w.vc->setEnabled(false);
    w.drive(0, 0);
    EXPECT_FALSE(w.engineSound().isPlaying());
    w.drive(0, 0, 10);
    EXPECT_FALSE(w.engineSound().isPlaying());
    EXPECT_EQ(w.audio->playingCount(), 0);
}

TEST(TruckSound, HornSoundsOncePerPressOfTheKeyOrTheControllerButton) {
    struct Case { const char* what; bool key; };
    for (Case c : {Case{"H key", true}, Case{"controller X", false}}) {
        SCOPED_TRACE(c.what);
        SoundWorld w;
        ASSERT_TRUE(w.vc);
        AudioSource& horn = *w.sounds->hornSound.get();
        auto press = [&](bool down) {
            if (c.key) w.input->injectKey("H", down);
            else w.input->injectControllerButton("x", down);
        };
        w.drive(0, 0, 30);
        EXPECT_FALSE(horn.isPlaying());

        press(true);
        w.drive(0, 0);
        ASSERT_TRUE(horn.isPlaying());
        const int first = horn.voice();
        w.drive(0, 0, 20); // held
        EXPECT_EQ(horn.voice(), first) << "holding the key does not restart the horn";

        press(false);
        w.drive(0, 0, 2);
        press(true);
        w.drive(0, 0);
        EXPECT_TRUE(horn.isPlaying());
        EXPECT_NE(horn.voice(), first) << "a second press sounds it again";
    }
}

TEST(TruckSound, CrashSoundsOnceWhenTheTruckHitsAWallButNotWhenItBrakes) {
    SoundWorld w;
    ASSERT_TRUE(w.vc);
    AudioSource& crash = *w.sounds->crashSound.get();
    w.drive(0, 0, 60);
    while (w.vc->speedKmh() < 40 && w.engine.time().frameCount < 60 * 60) w.drive(1, 0);
    for (int i = 0; i < 15 * 60 && w.vc->speedKmh() > 0.5f; ++i) w.drive(0, 1);
    EXPECT_FALSE(crash.isPlaying()) << "full braking is no crash";

    // A wall across the road ahead, hit at 40 km/h or more.
    const Vec3 at = w.vc->transform().position() + w.vc->transform().forward() * 100.0f;
    w.staticBox("Wall", at + Vec3(0, 2, 0), {30, 4, 1});
    int voice = 0, plays = 0;
    for (int i = 0; i < 20 * 60 && !plays; ++i) {
        w.drive(1, 0);
        if (crash.voice() != voice) { voice = crash.voice(); plays += voice != 0; }
    }
    ASSERT_EQ(plays, 1) << "the truck never crashed into the wall";
    EXPECT_GE(w.sounds->lastCrash(), 0.5f);
    for (int i = 0; i < 50; ++i) { // under a second after the knock, the truck still pushing
        w.drive(1, 0);
        EXPECT_EQ(crash.voice(), voice);
    }
}

// Each of the driving sounds plays for what it stands for and not for plain driving: a
// squeal for tyres sliding in a bend at speed, one hiss when the truck brakes to rest, the
// beeper while it backs up.
TEST(TruckSound, TyresSquealInAHardBendAirBrakesHissAtAStopAndTheBeeperSoundsInReverse) {
    SoundWorld w;
    ASSERT_TRUE(w.vc);
    AudioSource& tyres = *w.sounds->tyreSound.get();
    AudioSource& hiss = *w.sounds->airBrakeSound.get();
    AudioSource& beeper = *w.sounds->reverseSound.get();
    auto none = [&] { return !tyres.isPlaying() && !hiss.isPlaying() && !beeper.isPlaying(); };

    w.drive(0, 0, 60);
    for (int i = 0; i < 60 * 60 && w.vc->speedKmh() < 50; ++i) {
        w.drive(1, 0);
        ASSERT_TRUE(none()) << "plain driving at " << w.vc->speedKmh() << " km/h";
    }
    int squeals = 0;
    for (int i = 0; i < 3 * 60; ++i) {
        w.drive(1, 0, 1, 1);
        squeals += tyres.isPlaying();
    }
    EXPECT_GT(squeals, 60) << "full lock at 50 km/h slides the tyres";

    int hisses = 0, voice = 0;
    for (int i = 0; i < 20 * 60; ++i) {
        w.drive(0, w.vc->speedKmh() > 0.5f ? 1.0f : 0.0f);
        if (hiss.voice() != voice) { voice = hiss.voice(); hisses += voice != 0; }
    }
    EXPECT_EQ(hisses, 1) << "one hiss when the truck has braked to rest";

    for (int i = 0; i < 5 * 60 && w.vc->speedKmh() > -3; ++i) w.drive(0, 1);
    ASSERT_LT(w.vc->speedKmh(), -3);
    EXPECT_TRUE(beeper.isPlaying());
    for (int i = 0; i < 5 * 60 && w.vc->speedKmh() < 0; ++i) w.drive(1, 0);
    w.drive(1, 0, 30);
    EXPECT_FALSE(beeper.isPlaying());
}

// Held in place at speed (the mission's freeze at the pump or the drop), the truck brakes to
// rest over a moment instead of stopping dead: it goes on a little way, slowing, with its brake
// lights on, stops within the stop's longest time, hisses once, and then stays put.
TEST(TruckStop, AHeldTruckBrakesToRestWithItsBrakeLightsOnAndHisses) {
    SoundWorld w;
    ASSERT_TRUE(w.vc);
    auto* stop = w.vc->getComponent<BrakeToRest>();
    Object* lights = w.vc->gameObject().find("Lights/BrakeLights");
    ASSERT_TRUE(stop && lights);
    AudioSource& hiss = *w.sounds->airBrakeSound.get();
    w.drive(0, 0, 60);
    while (w.vc->speedKmh() < 45 && w.engine.time().frameCount < 60 * 60) w.drive(1, 0);
    EXPECT_FALSE(lights->activeSelf()) << "no brake lights under throttle";
    const float speed = w.vc->speedKmh() / 3.6f;

    w.vc->body()->setKinematic(true);
    const Vec3 held = w.vc->transform().position();
    int hisses = 0, voice = hiss.voice(), litFrames = 0;
    float stoppedAfter = -1;
    Vec3 last = held;
    for (int i = 0; i < 3 * 60; ++i) {
        w.drive(0, 0);
        litFrames += lights->activeSelf();
        if (hiss.voice() != voice) { voice = hiss.voice(); hisses += voice != 0; }
        const Vec3 p = w.vc->transform().position();
        if (stoppedAfter < 0 && glm::length(p - last) < 1e-5f) stoppedAfter = i * kDt;
        last = p;
    }
    const float travelled = glm::length(last - held);
    EXPECT_GT(travelled, speed * 0.3f) << "it does not stop dead";
    EXPECT_LT(travelled, speed * stop->longestStop * 0.55f) << "it slows evenly to rest";
    EXPECT_GT(stoppedAfter, 0.3f);
    EXPECT_LE(stoppedAfter, stop->longestStop + 0.05f);
    EXPECT_NEAR(litFrames * kDt, stoppedAfter, 0.1f) << "the brake lights show while it stops";
    EXPECT_EQ(hisses, 1);
    EXPECT_GT(w.vc->transform().up().y, 0.999f) << "the nose is back up once at rest";
}

// The station's pump while a held truck with a full tanker stands at it: the hose reaches the
// truck's filler, the gauge rises at the fill rate, the fill sound loops until full, then the
// chime; released, the hose goes back and the pump stays still.
TEST(TruckStop, ThePumpWorksWhileTheTankerFills) {
    SoundWorld w;
    ASSERT_TRUE(w.vc);
    GameManager::resetStatics();
    auto* player = w.vc->gameObject().addComponent<Player>();
    std::string error;
    Object* station = SceneLoader::instantiate(w.engine, "driving_world/oil_station", nullptr, error);
    ASSERT_TRUE(station) << error;
    auto* pump = station->getComponentInChildren<FuelPump>();
    ASSERT_TRUE(pump);
    Object* hose = pump->hose.get();
    Object* gauge = pump->gauge.get();
    ASSERT_TRUE(hose && gauge);
    w.drive(0, 0, 30);
    EXPECT_FALSE(hose->activeSelf());
    EXPECT_LT(gauge->transform.localScale().y, 0.01f);

    player->IsTankerFull = true;
    w.vc->body()->setKinematic(true);
    w.drive(0, 0);
    EXPECT_TRUE(pump->filling());
    EXPECT_TRUE(hose->activeSelf());
    EXPECT_TRUE(pump->fillSound->isPlaying());
    const Vec3 filler = w.vc->gameObject().find("Filler")->transform.position();
    const Transform& lastPiece = hose->child(hose->childCount() - 1)->transform;
    EXPECT_LT(glm::length(lastPiece.position() - filler), 1.5f) << "the hose ends at the filler";

    const float height = pump->gauge->transform.localScale().y;
    w.drive(0, 0, 60);
    EXPECT_NEAR(pump->share(), 0.3f, 0.02f);
    EXPECT_GT(gauge->transform.localScale().y, height);
    w.drive(0, 0, int(2.5f * 60));
    EXPECT_FLOAT_EQ(pump->share(), 1.0f);
    EXPECT_FALSE(pump->fillSound->isPlaying());
    EXPECT_TRUE(pump->fullSound->isPlaying()) << "the chime at full";

    w.vc->body()->setKinematic(false);
    w.drive(0, 0, 2);
    EXPECT_FALSE(hose->activeSelf());
    w.vc->body()->setKinematic(true);
    w.drive(0, 0, 2);
    EXPECT_FALSE(pump->filling()) << "one fill per station";
    GameManager::resetStatics();
}

// The truck's effects as a player sees them: smoke from the exhaust while it runs, skid marks
// only where the tyres slide (a hard bend, a hard stop from the open road), sparks at a crash, and the water taking it with a splash.
TEST(TruckEffects, SmokeSkidMarksSparksAndTheSplash) {
    SoundWorld w;
    ASSERT_TRUE(w.vc);
    auto* fx = w.engine.addModule(std::make_unique<Particles>());
    w.drive(0, 0, 60);
    EXPECT_GT(fx->aliveCount(), 0) << "exhaust smoke at idle";
    while (w.vc->speedKmh() < 50 && w.engine.time().frameCount < 60 * 60) w.drive(1, 0);
    EXPECT_EQ(fx->markCount(), 0) << "no marks from plain driving";
    w.drive(1, 0, 90, 1); // full lock at 50 km/h: the tyres slide
    EXPECT_GT(fx->markCount(), 10);
    // A hard stop from the open road scrubs the tread and squeals; an ordinary stop in town
    // (the keys put the brake fully on at once) and an easy one leave the road clean and quiet.
    struct Stop { float kmh, pedal; bool scrubs; };
    for (const Stop stop : {Stop{40, 1.0f, false}, Stop{50, 0.3f, false}, Stop{70, 1.0f, true}}) {
        SCOPED_TRACE(testing::Message() << stop.kmh << " km/h, pedal " << stop.pedal);
        for (int i = 0; i < 20 * 60 && w.vc->speedKmh() > 0.5f; ++i) w.drive(0, 1); // from rest, straight
        w.drive(0, 0, 30);
        for (int i = 0; i < 60 * 60 && w.vc->speedKmh() < stop.kmh; ++i) w.drive(1, 0);
        ASSERT_GE(w.vc->speedKmh(), stop.kmh);
        fx->clear();
        int squeals = 0;
        for (int i = 0; i < 20 * 60 && w.vc->speedKmh() > 0.5f; ++i) {
            w.drive(0, stop.pedal);
            squeals += w.sounds->tyreSound.get()->isPlaying();
        }
        if (stop.scrubs) {
            EXPECT_GT(fx->markCount(), 10);
            EXPECT_GT(squeals, 10);
        } else {
            EXPECT_EQ(fx->markCount(), 0);
            EXPECT_EQ(squeals, 0);
        }
    }

    // A wall: sparks, many more than the smoke, and the knock told for the camera.
    std::vector<float> knocks;
    w.engine.service<MissionEvents>().knocks.subscribe([&](float force) { knocks.push_back(force); });
    fx->clear();
    w.drive(0, 1, 5 * 60);
    const Vec3 at = w.vc->transform().position() + w.vc->transform().forward() * 60.0f;
    w.staticBox("Wall", at + Vec3(0, 2, 0), {40, 4, 1});
    const int crashes = w.sounds->crashes();
    for (int i = 0; i < 20 * 60 && w.sounds->crashes() == crashes; ++i) w.drive(1, 0);
    ASSERT_GT(w.sounds->crashes(), crashes);
    w.drive(1, 0);
    EXPECT_GT(fx->aliveCount(), 40);
    ASSERT_EQ(knocks.size(), 1u);
    EXPECT_EQ(knocks[0], w.sounds->lastCrash());

    // Into the water: held there, with spray, going down.
    fx->clear();
    w.vc->body()->setKinematic(false);
    w.drive(0, 1, 5 * 60);
    const float y = w.vc->transform().position().y;
    Object* water = w.staticBox("Lake", w.vc->transform().position(), {30, 4, 30}, true);
    water->tag = "DeadArea";
    w.drive(0, 0, 3);
    auto* effects = w.vc->getComponent<TruckEffects>();
    EXPECT_TRUE(effects->inWater());
    EXPECT_TRUE(w.vc->body()->isKinematic());
    EXPECT_GT(fx->aliveCount(), 200) << "the splash";
    w.drive(0, 0, 3 * 60);
    EXPECT_LT(w.vc->transform().position().y, y - effects->sinkDepth + 0.05f) << "the water takes the truck";
}

// A hurdle driven into throws its pieces aside and over, once; they come to rest on the ground.
TEST(TruckEffects, AHurdleIsKnockedAsideOnce) {
    SoundWorld w;
    ASSERT_TRUE(w.vc);
    std::string error;
    Object* hurdle = SceneLoader::instantiate(w.engine, "driving_world/hurdle_barrier", nullptr, error);
    ASSERT_TRUE(hurdle) << error;
    hurdle->transform.setPosition(w.vc->transform().position() + w.vc->transform().forward() * 40.0f);
    auto* knock = hurdle->getComponent<HurdleKnock>();
    ASSERT_TRUE(knock);
    std::vector<Vec3> before;
    for (size_t i = 0; i < hurdle->childCount(); ++i) before.push_back(hurdle->child(i)->transform.position());
    w.drive(0, 0, 30);
    for (int i = 0; i < 20 * 60 && !knock->knocked(); ++i) w.drive(1, 0);
    ASSERT_TRUE(knock->knocked());
    w.drive(0, 1, 4 * 60);
    const float ground = hurdle->transform.position().y;
    for (size_t i = 0; i < hurdle->childCount(); ++i) {
        const Transform& t = hurdle->child(i)->transform;
        EXPECT_GT(glm::length(t.position() - before[i]), 3.0f) << "piece " << i << " thrown";
        EXPECT_NEAR(t.position().y, ground + 0.5f * std::min({t.lossyScale().x, t.lossyScale().y, t.lossyScale().z}), 0.05f)
            << "piece " << i << " lies on the ground";
    }
}

// The wreck going up: the blast throws its fire at once (white-hot first), the smoke rises after
// it, the two together stay within their share of the particle budget, every particle has died
// a while after the blast, and the objects switch themselves off so a second wreck plays again.
TEST(TruckEffects, TheWreckGoesUpInFireAndSmokeWithinItsBudgetAndBurnsOut) {
    PhysicsWorld w;
    auto* fx = w.engine.addModule(std::make_unique<Particles>());
    Object* blast = w.engine.createObject("Explosion");
    Object* smoke = w.engine.createObject("Explosion1");
    for (Object* o : {blast, smoke}) o->setActive(false);
    blast->addComponent<Fireball>();
    smoke->addComponent<SmokeColumn>();
    constexpr int kMost = Fireball::kMostSprites + SmokeColumn::kMostSprites;
    static_assert(kMost <= Particles::kBudget / 3, "the truck's smoke, dust and sparks keep most of the pool");
    for (int wreck = 0; wreck < 2; ++wreck) {
        SCOPED_TRACE(wreck);
        for (Object* o : {blast, smoke}) o->setActive(true);
        w.run(0.1f);
        int whiteHot = 0;
        for (const Particles::Particle& p : fx->particles()) {
            const Color c = p.alive() ? Particles::colorOf(p) : Color(0);
            whiteHot += c.r > 0.9f && c.g > 0.7f && c.b > 0.4f;
        }
        EXPECT_GT(whiteHot, 30) << "the flash and the heart of the fire";
        int most = fx->aliveCount();
        for (int i = 0; i < 12 * 60; ++i) {
            w.engine.frame(kDt);
            most = std::max(most, fx->aliveCount());
        }
        EXPECT_GT(most, 200);
        EXPECT_LE(most, kMost);
        EXPECT_EQ(fx->aliveCount(), 0) << "burnt out";
        EXPECT_FALSE(blast->activeSelf());
        EXPECT_FALSE(smoke->activeSelf());
    }
}
