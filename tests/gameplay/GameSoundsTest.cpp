/*
 * Checks which clips the game plays for its events by swapping the main audio mixer for one that
 * writes down each request. The fixture owns the lists, and the mixer, handed over to AudioMixer,
 * fills them through pointers. Tests raise events in the fixture's world or call a trigger
 * handler, then compare the lists. Music and effects are told apart by mixer group.
 */
#include "gameplay/audio/GameSounds.h"

#include "core/GameLayers.h"
#include "gameplay/GameManager.h"
#include "gameplay/audio/GameClips.h"
#include "gameplay/audio/HitSound.h"
#include "gameplay/slingshot/Slingshot.h"
#include "gameplay/track/CollectibleKey.h"
#include "gameplay/track/CollectibleSoftCurrency.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace Kestro {
namespace {

// Records what the game asks to play, and which sounds it stops.
class RecordingMixer : public Engine::AudioMixer {
public:
    struct Played {
        std::string clip;
        Engine::MixerGroup group;
        bool loop;
        // Lets a test match a later Stop to the Play that started the sound.
        Engine::SoundHandle handle;
    };
    // Both lists belong to the fixture and must outlive the mixer's use of them.
    std::vector<Played>* played;
    std::vector<Engine::SoundHandle>* stopped;

    RecordingMixer(std::vector<Played>& p, std::vector<Engine::SoundHandle>& s) : played(&p), stopped(&s) {}
    bool SetFloat(std::string_view, float) override { return true; }
    // Reports 0 decibels for whatever parameter is asked for, and success, so callers see a
    // working mixer.
    bool GetFloat(std::string_view, float& decibels) const override {
        decibels = 0;
        return true;
    }
    // The volume is not recorded. Each call takes a new handle, so two plays of the same clip
    // remain distinguishable.
    Engine::SoundHandle Play(std::string_view clip, Engine::MixerGroup group, float, bool loop) override {
        played->push_back({std::string(clip), group, loop, NextHandle()});
        return played->back().handle;
    }
    void Stop(Engine::SoundHandle sound) override { stopped->push_back(sound); }
};

class GameSoundsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::AudioMixer::SetMain(std::make_unique<RecordingMixer>(m_played, m_stopped));
    }
    // Members are destroyed in reverse order, so the lists go before the world. The recording
    // mixer has to be out of use by then, or a sound stopped while the world is torn down would be
    // written into a dead list.
    void TearDown() override { Engine::AudioMixer::SetMain(nullptr); }

    // Keeps the order of playing, so a test can compare whole sequences without the music getting
    // in between.
    std::vector<std::string> Clips(Engine::MixerGroup group) const {
        std::vector<std::string> clips;
        for (const auto& p : m_played)
            if (p.group == group) clips.push_back(p.clip);
        return clips;
    }

    Engine::World m_world;
    std::vector<RecordingMixer::Played> m_played;
    std::vector<Engine::SoundHandle> m_stopped;
};

TEST_F(GameSoundsTest, TheMusicLoopsWhileEnabledAndEveryGameEventPlaysItsEffect) {
    Engine::GameObject& object = m_world.CreateGameObject("GameSounds");
    // Adding the component is enough to start the music; no frame has to run first.
    object.AddComponent<GameSounds>();
    ASSERT_EQ(m_played.size(), 1u);
    EXPECT_EQ(m_played[0].clip, Kestro::ClipNames::Music);
    EXPECT_EQ(m_played[0].group, Engine::MixerGroup::Music);
    EXPECT_TRUE(m_played[0].loop);

    Slingshot::onObjectShot.In(m_world).Invoke(nullptr);
    CollectibleSoftCurrency::onSoftCurrencyCollected.In(m_world).Invoke();
    CollectibleKey::onKeyCollected.In(m_world).Invoke();
    GameManager::OnStateEnter.In(m_world).Invoke(GameState::InGame); // no sound of its own
    GameManager::OnStateEnter.In(m_world).Invoke(GameState::InFinisher);
    GameManager::onLevelEnd.In(m_world).Invoke(false);
    GameManager::onLevelEnd.In(m_world).Invoke(true);
    // Seven events give six effects, in the order raised: entering InGame adds none and entering
    // InFinisher gives "ice_crack".
    const std::vector<std::string> expected = {"launch", "coin", "key", "ice_crack", "fail", "win"};
    EXPECT_EQ(Clips(Engine::MixerGroup::Sfx), expected);

    // Switched off, it stops the music and hears nothing more.
    const Engine::SoundHandle music = m_played[0].handle;
    object.SetActive(false);
    ASSERT_EQ(m_stopped.size(), 1u);
    EXPECT_EQ(m_stopped[0], music);
    CollectibleSoftCurrency::onSoftCurrencyCollected.In(m_world).Invoke();
    // The count stays at six because the coin event came after the object was switched off.
    EXPECT_EQ(Clips(Engine::MixerGroup::Sfx).size(), expected.size());
}

TEST_F(GameSoundsTest, AnObstacleSoundsOnceForTheCarAndNeverForOtherLayers) {
    Engine::GameObject& igloo = m_world.CreateGameObject("Igloo");
    igloo.AddComponent<HitSound>().m_clip = std::string(Kestro::ClipNames::IglooHit);
    Engine::GameObject& car = m_world.CreateGameObject("Car");
    car.setLayer(Layers::Player);
    auto& carBox = car.AddComponent<Engine::BoxCollider>();
    Engine::GameObject& floe = m_world.CreateGameObject("Floe");
    floe.setLayer(Layers::Water);
    auto& floeBox = floe.AddComponent<Engine::BoxCollider>();

    HitSound& sound = *igloo.GetComponent<HitSound>();
    // The floe is on the Water layer, so its contact must play nothing.
    sound.OnTriggerEnter(floeBox);
    EXPECT_TRUE(m_played.empty());
    sound.OnTriggerEnter(carBox);
    sound.OnTriggerEnter(carBox); // a second collider of the same car in the same moment
    ASSERT_EQ(m_played.size(), 1u);
    EXPECT_EQ(m_played[0].clip, Kestro::ClipNames::IglooHit);
    EXPECT_EQ(m_played[0].group, Engine::MixerGroup::Sfx);
    // Half a second of frames passes, after which a new contact of the same car must sound again.
    for (int i = 0; i < 30; ++i)
        m_world.Frame(1.0 / 60);
    sound.OnTriggerEnter(carBox);
    EXPECT_EQ(m_played.size(), 2u);
}

} // namespace
} // namespace Kestro
