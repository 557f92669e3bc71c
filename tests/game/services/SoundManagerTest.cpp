/*
 * Judges SoundManager by what reaches the audio device. Make builds a manager in a small world,
 * and a sound it plays travels through an AudioSource to RecordingBackend, which notes clip,
 * volume and game time before passing it to a null device. Tests then read volumes and schedules
 * from that record. The manager, the player and the stores hang on statics that outlive a world,
 * so they are cleared before a world starts and after it is destroyed. Expected frame counts rest
 * on a frame of 1/64 s.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/StorageServices.h"
#include "game/GameApp.h"
#include "game/framework/PoolManagerMy.h"
#include "game/persistence/FileLoader.h"
#include "game/player/Player.h"
#include "game/services/SoundManager.h"
#include "support/DataFolderFixture.h"
#include "support/EngineFixture.h"
#include "support/SilentWav.h"

namespace {

// The null device, noting each sound that starts: which clip, how loud, when.
class RecordingBackend final : public eng::AudioBackend {
public:
    // One entry per start, in start order. The clip is kept by name, so an entry stays readable
    // after the clip itself is gone.
    struct Played {
        std::string clip;
        float volume;
        double time;
    };
    // Notes the start first and then returns the inner device's voice number, so a later Stop,
    // SetVolume or IsPlaying reaches the same voice there. Volume changes made after the start are
    // not recorded.
    int Play(const std::shared_ptr<eng::AudioClip>& clip, float volume, bool loop) override {
        played.push_back({clip->name(), volume, eng::Time::time()});
        return inner.Play(clip, volume, loop);
    }
    void Stop(int voice) override { inner.Stop(voice); }
    void SetVolume(int voice, float volume) override { inner.SetVolume(voice, volume); }
    bool IsPlaying(int voice) const override { return inner.IsPlaying(voice); }
    // Time has to reach the inner device, or a clip would never end and the next song would never
    // start.
    void Advance(float seconds) override { inner.Advance(seconds); }

    // Returns copies, so a result stays valid after a test clears the record. An empty result
    // means the clip never started since the last clear.
    std::vector<Played> Of(const std::string& clip) const {
        std::vector<Played> out;
        for (const Played& p : played)
            if (p.clip == clip) out.push_back(p);
        return out;
    }

    std::vector<Played> played;

private:
    eng::NullAudioBackend inner;
};

// A clip of silence, `seconds` long.
std::shared_ptr<eng::AudioClip> Clip(const std::string& name, float seconds) {
    // The length is counted at 8000 samples a second, so 0.05 s asks for 400 samples. Rounding
    // keeps a float product that lands just under a whole number from losing a sample.
    return eng::AudioClip::FromWavBytes(SilentWav(static_cast<int>(std::lround(seconds * 8000))), name);
}

// A data folder, the recording device, the "SoundEffect" pool with its
// audio-source template, and a player standing at the origin.
class SoundTest : public EngineTest {
public:
    void SetUp() override {
        EngineTest::SetUp();
        // The first manager to wake keeps the Instance, so one left by an earlier test would shut
        // out the manager made here.
        Reset();
        UseFreshDataFolder(DataDir());
        StartWorld();
    }
    void TearDown() override {
        // The world goes first, while the statics its objects may use still stand. Clearing them
        // afterwards leaves nothing that points into the dead world.
        rt.reset();
        Reset();
        EngineTest::TearDown();
    }
    static std::filesystem::path DataDir() { return TempDir() / "data"; }
    static void Reset() {
        SoundManager::Instance = nullptr;
        Player::localPlayer = nullptr;
        // With the stores dropped, whatever a restarted world knows of the settings must have come
        // back from the data folder, not from memory.
        eng::StorageServices::SetSaves(nullptr);
        eng::StorageServices::SetPrefs(nullptr);
    }

    void StartWorld() {
        auto backend = std::make_unique<RecordingBackend>();
        // The raw pointer is taken before the move, because the audio system owns the backend from
        // then on. It goes stale when another backend is set.
        device = backend.get();
        eng::AudioSystem::Get().SetBackend(std::move(backend));
        WriteAsset("templates/Speaker.json",
                   R"({"template": {"name": "Speaker", "components": [{"type": "AudioSource"}]}})");
        speaker = eng::Resources::LoadAsset<eng::GameObject>("templates/Speaker");
        // The manager finds its pool by this name: destroying "SoundEffect" is how a later test
        // silences the entity sounds.
        pool = PoolManagerMy::Create("SoundEffect");
        eng::GameObject::Create("Player")->AddComponent<Player>();
        Frame();
    }

    // What a new launch sees: the same data folder, a fresh world and store.
    void Restart() {
        // Pointers to objects of the old world are dead from here on, so a test must call Make
        // again and fetch the player anew.
        rt.reset();
        Reset();
        rt = std::make_unique<eng::Runtime>();
        // The new runtime needs the same asset folder, since StartWorld writes the speaker
        // template there and loads it back.
        rt->SetAssetsDir(assets.string());
        StartWorld();
    }

    // A manager whose fields are set before it wakes, as scene data would.
    SoundManager* Make(const std::function<void(SoundManager&)>& configure = nullptr) {
        eng::GameObject* go = eng::GameObject::Create("SoundManager");
        // Keeping the object inactive holds back Awake, which already reads the clip lists. Each
        // assignment, those of configure included, must therefore come before SetActive(true).
        go->SetActive(false);
        auto* music = eng::GameObject::Create("Music")->AddComponent<eng::AudioSource>();
        auto* sound = eng::GameObject::Create("Sound")->AddComponent<eng::AudioSource>();
        auto* manager = go->AddComponent<SoundManager>();
        manager->musicSource = music;
        manager->soundSource = sound;
        manager->poolingAudioSource = speaker->GetComponent<eng::AudioSource>();
        manager->clickButtonClip = Clip("click", 0.05f);
        manager->dieClip = Clip("die", 0.5f);
        manager->collectGoldClip = Clip("gold", 0.2f);
        manager->collectGemClip = Clip("gem", 0.2f);
        // This song starts as soon as the manager wakes. The record is thus not empty after Make,
        // and tests either clear it or ask for one clip by name.
        manager->backgroundMusicClips = {Clip("song", 1.0f)};
        manager->beHitClips = {Clip("hit", 0.1f)};
        // Runs after the defaults so that a test can replace or clear them.
        if (configure) configure(*manager);
        go->SetActive(true);
        return manager;
    }

    eng::Transform* At(float x, float y, float z) {
        eng::Transform* t = eng::GameObject::Create("Caster")->transform();
        t->SetPosition({x, y, z});
        return t;
    }

    RecordingBackend* device = nullptr;
    eng::GameObject* speaker = nullptr;
    eng::Pool* pool = nullptr;
};

// The volume falls in a straight line to nothing at 20 units: volume * (1 - distance / 20). The
// point (6, 0, 8) lies 10 away and gives 0.5, and 5 units at volume 0.4 give 0.4 * 0.75 = 0.3. At
// 20 the result is zero and no source is started at all.
TEST_F(SoundTest, EntitySoundVolumeFallsOffWithHorizontalDistance) {
    struct Case {
        const char* what;
        glm::vec3 source;
        float volume;
        float heard;  // < 0: nothing plays
    } cases[] = {
        {"beside the player", {0, 0, 0}, 1, 1},
        {"at 10 units", {10, 0, 0}, 1, 0.5f},
        {"at 10 units on the diagonal", {6, 0, 8}, 1, 0.5f},
        {"height is ignored", {0, 30, 10}, 1, 0.5f},
        {"scaled with the given volume", {5, 0, 0}, 0.4f, 0.3f},
        {"at the edge of hearing", {20, 0, 0}, 1, -1},
        {"at 25 units", {25, 0, 0}, 1, -1},
    };
    SoundManager* sounds = Make();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Drops the song that began with the manager as well as the sound of the case before.
        device->played.clear();
        sounds->PlayEntitySound(sounds->dieClip, c.volume, At(c.source.x, c.source.y, c.source.z));
        auto played = device->Of("die");
        if (c.heard < 0) {
            EXPECT_TRUE(played.empty());
        } else {
            ASSERT_EQ(played.size(), 1u);
            EXPECT_NEAR(played[0].volume, c.heard, 1e-6);
        }
    }
    // Without a source the volume is used as given, however far the player is.
    Player::localPlayer->transform()->SetPosition({500, 0, 0});
    // At 500 units a sound with a source would be far out of hearing, so the full volume below
    // shows that no distance was applied.
    device->played.clear();
    sounds->PlayDieSound();
    ASSERT_EQ(device->Of("die").size(), 1u);
    EXPECT_FLOAT_EQ(device->Of("die")[0].volume, 1);
}

TEST_F(SoundTest, EntitySoundSourceGoesBackToThePoolAfterTheClipAndHalfASecond) {
    SoundManager* sounds = Make();
    sounds->PlayDieSound();  // 0.5 s clip: back after 1 s
    ASSERT_EQ(pool->InstanceCount(speaker), 1);
    // The search also returns the music and interface sources. Only the one the pool reports as
    // spawned is the speaker in use.
    auto speakers = eng::FindObjectsOfType<eng::AudioSource>();
    eng::GameObject* out = nullptr;
    for (eng::AudioSource* s : speakers)
        if (pool->IsSpawned(s->gameObject())) out = s->gameObject();
    ASSERT_NE(out, nullptr);
    // One second is 64 frames. After 63 the source is still out, and two more carry the time past
    // the mark without resting on the exact frame.
    Frames(63);
    EXPECT_TRUE(pool->IsSpawned(out));
    Frames(2);
    EXPECT_FALSE(pool->IsSpawned(out));
    // The idle source is reused for the next sound.
    sounds->PlayDieSound();
    // A count still at one shows that the returned instance was spawned again instead of a second
    // one being made.
    EXPECT_EQ(pool->InstanceCount(speaker), 1);
}

TEST_F(SoundTest, EntitySoundNeedsAClipThePoolAndAPlayer) {
    struct Case {
        const char* what;
        std::function<void(SoundManager&)> breakIt;
    } cases[] = {
        {"no clip", [](SoundManager& s) { s.dieClip = nullptr; }},
        {"no pool", [](SoundManager&) { PoolManagerMy::Destroy("SoundEffect"); }},
        {"no player", [](SoundManager&) { eng::DestroyImmediate(Player::localPlayer->gameObject()); }},
        {"no template", [](SoundManager& s) { s.poolingAudioSource = nullptr; }},
        {"sound off", [](SoundManager& s) { s.SetSoundSetting(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A broken pool or player must not leak into the next case, so each gets a new world. The
        // data folder stays, though, and "sound off" is saved there: that case has to remain last,
        // or those after it would be silent for the wrong reason.
        Restart();
        SoundManager* sounds = Make();
        c.breakIt(*sounds);
        device->played.clear();
        sounds->PlayDieSound();
        // Covers the path with a source too. The caster stands about 1.4 units away, well within
        // hearing, so distance cannot explain the silence.
        sounds->PlayEntitySound(sounds->dieClip, 1, At(1, 0, 1));
        // Leaves time for a sound that would start late instead of at the call.
        Frames(2);
        EXPECT_TRUE(device->Of("die").empty());
    }
}

// The arguments are count, interval and first delay. Three golds at 0.1 s after 0.25 s fall due at
// 0.25, 0.35 and 0.45 s.
TEST_F(SoundTest, CollectBurstPlaysAtTheScheduledTimes) {
    SoundManager* sounds = Make();
    const double now = eng::Time::time();
    sounds->PlayCollectGold(3, 0.1f, 0.25f);
    sounds->PlayCollectGem(2, 0.2f, 0);
    // A count of zero or below schedules nothing. Any sound from these two calls would upset the
    // exact totals checked below.
    sounds->PlayCollectGold(0, 0.1f, 0);
    sounds->PlayCollectGem(-4, 0.1f, 0);
    // 64 frames make one second, well past the last due time of 0.45 s.
    Frames(64);

    auto gold = device->Of("gold");
    ASSERT_EQ(gold.size(), 3u);
    const double due[] = {0.25, 0.35, 0.45};
    for (int i = 0; i < 3; ++i) {
        // Timers fire in the first frame that starts at or after their due time.
        SCOPED_TRACE(i);
        EXPECT_GE(gold[i].time - now, due[i] - 1e-6);
        EXPECT_LT(gold[i].time - now, due[i] + EngineTest::kFrame);
    }
    auto gem = device->Of("gem");
    ASSERT_EQ(gem.size(), 2u);
    EXPECT_LE(gem[0].time - now, EngineTest::kFrame);
    EXPECT_GE(gem[1].time - now, 0.2 - 1e-6);
    EXPECT_LT(gem[1].time - now, 0.2 + EngineTest::kFrame);
}

TEST_F(SoundTest, SwitchesAreSavedAndSurviveARestart) {
    SoundManager* sounds = Make();
    EXPECT_TRUE(sounds->soundIsOn);
    EXPECT_TRUE(sounds->musicIsOn);
    sounds->SetSoundSetting(false);
    sounds->SetMusicSetting(false);
    // Asks the loader directly, which shows that the switch was written at the call and not at
    // some later save.
    EXPECT_FALSE(FileLoader::LoadSoundSetting());
    EXPECT_FALSE(FileLoader::LoadMusicSetting());

    Restart();
    sounds = Make();
    EXPECT_FALSE(sounds->soundIsOn);
    EXPECT_FALSE(sounds->musicIsOn);
    EXPECT_TRUE(sounds->musicSource->IsMuted());
    device->played.clear();
    sounds->PlayClickButtonSound();
    sounds->PlayDieSound();
    EXPECT_TRUE(device->Of("click").empty());
    EXPECT_TRUE(device->Of("die").empty());

    // Turning just one switch back on shows that the two are stored apart: after the restart sound
    // is on and music still off.
    sounds->SetSoundSetting(true);
    Restart();
    sounds = Make();
    EXPECT_TRUE(sounds->soundIsOn);
    EXPECT_FALSE(sounds->musicIsOn);
}

TEST_F(SoundTest, InterfaceSoundsShareOneSourceAtTheirVolumes) {
    SoundManager* sounds = Make([](SoundManager& s) {
        s.mergeSound = Clip("merge", 0.5f);
        s.slotWheelClip = Clip("tick", 0.05f);
    });
    // The merge clip lasts 0.5 s and no frame passes before the click, so the click has to take
    // the source over while merge is still playing.
    sounds->PlayMergeSound();
    sounds->PlayClickButtonSound();
    ASSERT_EQ(device->Of("click").size(), 1u);
    EXPECT_FLOAT_EQ(device->Of("click")[0].volume, 0.8f);
    EXPECT_FALSE(sounds->soundSource->clip() == nullptr);
    EXPECT_EQ(sounds->soundSource->clip()->name(), "click") << "a new sound cuts the previous one off";
    sounds->PlaySlotWheelSound();
    EXPECT_FLOAT_EQ(device->Of("tick")[0].volume, 1);
    // Clips the scene leaves empty play nothing.
    sounds->PlayWinSpinSound();
    sounds->PlayFragAppearSound();
    EXPECT_EQ(device->played.size(), 4u);  // the song, merge, click, tick
}

TEST_F(SoundTest, MusicOffMutesTheSongsWithoutStoppingTheLoop) {
    eng::RandomScope seed(3);
    SoundManager* sounds = Make([](SoundManager& s) {
        s.backgroundMusicClips = {Clip("songA", 0.5f), Clip("songB", 0.5f)};
    });
    // Counts both songs together, so the checks do not depend on which one the random choice
    // picks.
    auto songs = [&] { return device->Of("songA").size() + device->Of("songB").size(); };
    EXPECT_EQ(songs(), 1u);
    sounds->SetMusicSetting(false);
    // A song of 0.5 s ends after 32 frames, and one more lets the manager start the next.
    Frames(33);
    EXPECT_EQ(songs(), 2u) << "the next song starts when one ends";
    EXPECT_TRUE(sounds->musicSource->IsMuted());
    // The second song did reach the device, at volume zero. Muting works on the source while the
    // loop goes on choosing songs.
    EXPECT_FLOAT_EQ(device->played.back().volume, 0);
    sounds->SetMusicSetting(true);
    EXPECT_FALSE(sounds->musicSource->IsMuted());
}

TEST_F(SoundTest, EmptyMusicAndHitListsAreLoggedAndPlayNothing) {
    SoundManager* sounds = Make([](SoundManager& s) {
        s.backgroundMusicClips.clear();
        // A list that holds nothing but a null clip counts as empty, the same as the cleared list
        // tried further down.
        s.beHitClips = {nullptr};
    });
    EXPECT_TRUE(log.Contains("SoundManager:PlayBackGroundMusic: no music clips, no music plays"));
    EXPECT_TRUE(log.Contains("SoundManager:Awake: no hit clips, hit sounds play nothing"));
    sounds->PlayBeHitSound();
    sounds->beHitClips.clear();
    sounds->PlayBeHitSound();
    sounds->PlayBackGroundMusic();
    Frames(10);
    EXPECT_TRUE(device->played.empty());
}

TEST_F(SoundTest, SubscribedSourcesFollowTheSoundSwitch) {
    SoundManager* sounds = Make();
    auto* a = eng::GameObject::Create("A")->AddComponent<eng::AudioSource>();
    auto* b = eng::GameObject::Create("B")->AddComponent<eng::AudioSource>();
    sounds->Subcribe(a);
    // Subscribing twice must leave one entry, so that a single UnSubcribe is enough to let the
    // source go.
    sounds->Subcribe(a);
    EXPECT_EQ(sounds->entitiesSource.size(), 1u);
    sounds->SetSoundSetting(false);
    EXPECT_TRUE(a->IsMuted());
    sounds->Subcribe(b);
    EXPECT_TRUE(b->IsMuted()) << "a source joining while sound is off stays silent";
    sounds->UnSubcribe(a);
    sounds->SetSoundSetting(true);
    // Leaving the list does not unmute. The source keeps the state it had, because the switch no
    // longer reaches it.
    EXPECT_TRUE(a->IsMuted());
    EXPECT_FALSE(b->IsMuted());
}

TEST_F(SoundTest, TheFirstManagerStaysTheInstance) {
    SoundManager* first = Make();
    Make();
    EXPECT_EQ(SoundManager::Instance.Get(), first);
}

TEST_F(SoundTest, TheSoundTemplateFindsEverySynthesisedClip) {
    // Turns the runtime from the test's own folder to the game's assets. The speaker template and
    // the pool were loaded earlier, so the change does not touch them.
    rt->SetAssetsDir(GameApp::AssetsDir());
    rt->AddGeneratedAssetsDir(GameApp::GeneratedAssetsDir());
    auto* tpl = eng::Resources::LoadAsset<eng::GameObject>("templates/SoundManager");
    ASSERT_NE(tpl, nullptr);
    auto* sounds = eng::Instantiate(tpl)->GetComponent<SoundManager>();
    ASSERT_NE(sounds, nullptr);
    // The streamed text is evaluated only when the check fails, so front() is never called on an
    // empty list.
    EXPECT_TRUE(log.Lines(eng::LogLevel::Error).empty()) << log.Lines(eng::LogLevel::Error).front();
    EXPECT_TRUE(log.Lines(eng::LogLevel::Warning).empty());
    // These are one-shot sounds, held under 2 s, while the songs below must last between 8 and 16
    // s.
    for (const auto& clip : {sounds->clickButtonClip, sounds->dieClip, sounds->levelUpClip,
                             sounds->collectGoldClip, sounds->collectGemClip, sounds->spinWinClip,
                             sounds->slotWheelClip, sounds->mergeSound, sounds->fragAppearClip}) {
        ASSERT_NE(clip, nullptr);
        EXPECT_GT(clip->length(), 0);
        EXPECT_LT(clip->length(), 2);
    }
    ASSERT_EQ(sounds->backgroundMusicClips.size(), 3u);
    for (const auto& song : sounds->backgroundMusicClips) {
        ASSERT_NE(song, nullptr);
        EXPECT_GE(song->length(), 8);
        EXPECT_LE(song->length(), 16);
    }
    EXPECT_EQ(sounds->beHitClips.size(), 4u);
    ASSERT_NE(sounds->musicSource.Get(), nullptr);
    EXPECT_TRUE(sounds->musicSource->isPlaying());
    sounds->PlayOneCollectGoldSound();
    // A clip loaded from the assets is named by its path with the extension, unlike the short
    // names that Clip gives.
    EXPECT_EQ(device->Of("Sounds/collect_gold.wav").size(), 1u);
}

}  // namespace
