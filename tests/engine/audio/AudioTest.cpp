/*
 * Tests audio from the bytes of a WAV file up to a source component playing on a device. Most
 * source tests put in a null backend, which makes no sound but counts plays and tells the volume
 * of a voice, and step frames to move its time on. The mixer tests open SDL's device through an
 * environment variable that the fixture restores. The handover test drives its backend directly,
 * with a null backend in the place of the device.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/HandoverAudioBackend.h"
#include "engine/audio/MixerAudioBackend.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/GameObject.h"
#include "support/EngineFixture.h"
#include "support/SilentWav.h"

namespace {

// Makes a silent mono clip at 8000 frames per second, so Clip(0.25f) holds 2000 frames.
std::shared_ptr<eng::AudioClip> Clip(float seconds, const char* name = "clip") {
    return eng::AudioClip::FromWavBytes(SilentWav(8000, 1, 16, static_cast<int>(seconds * 8000)), name);
}

TEST(AudioClip, MeasuresItsLength) {
    struct Case {
        int rate, channels, bits, frames;
        float seconds;
    };
    // The length is frames divided by rate, whatever the channels and bits: 11025 / 22050 gives
    // 0.5 s for the stereo 8-bit row. A file with no frames is still a clip, of length zero.
    const Case cases[] = {
        {44100, 1, 16, 44100, 1.0f},
        {22050, 2, 8, 11025, 0.5f},
        {48000, 2, 16, 12000, 0.25f},
        {8000, 1, 16, 0, 0.0f},
    };
    for (const Case& c : cases) {
        auto clip = eng::AudioClip::FromWavBytes(SilentWav(c.rate, c.channels, c.bits, c.frames), "c");
        ASSERT_NE(clip, nullptr) << c.rate << "/" << c.channels << "/" << c.bits;
        EXPECT_FLOAT_EQ(clip->length(), c.seconds) << c.rate << "/" << c.channels << "/" << c.bits;
        EXPECT_EQ(clip->frequency(), c.rate);
        EXPECT_EQ(clip->channels(), c.channels);
    }
}

TEST(AudioClip, RejectsWhatIsNotAWavFile) {
    eng::LogCapture log;
    eng::Log::SetEchoToStderr(false);
    EXPECT_EQ(eng::AudioClip::FromWavBytes({}, "empty"), nullptr);
    std::vector<uint8_t> text(64, 'x');
    EXPECT_EQ(eng::AudioClip::FromWavBytes(text, "text"), nullptr);
    auto truncated = SilentWav(8000, 1, 16, 100);
    // A plain WAV header takes 44 bytes, so 20 bytes end inside it.
    truncated.resize(20);
    EXPECT_EQ(eng::AudioClip::FromWavBytes(truncated, "truncated"), nullptr);
    EXPECT_EQ(eng::AudioClip::LoadWav("/nonexistent/beep.wav"), nullptr);
    eng::Log::SetEchoToStderr(true);
    // Four bad inputs, one error line for each of them.
    EXPECT_EQ(log.Lines(eng::LogLevel::Error).size(), 4u);
}

class AudioSourceTest : public EngineTest {
public:
    void SetUp() override {
        EngineTest::SetUp();
        auto backend = std::make_unique<eng::NullAudioBackend>();
        // The audio system takes ownership of the backend, so the raw pointer is kept before the
        // move. It is good only while that backend stays in place.
        null = backend.get();
        eng::AudioSystem::Get().SetBackend(std::move(backend));
        source = eng::GameObject::Create("Speaker")->AddComponent<eng::AudioSource>();
    }
    eng::NullAudioBackend* null = nullptr;
    eng::AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, PlaysForTheClipsLength) {
    source->SetClip(Clip(0.5f));
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    Frames(31);  // 0.484 s
    EXPECT_TRUE(source->isPlaying());
    // Two more frames make 33 / 64 = 0.516 s, just past the end of the 0.5 s clip.
    Frames(2);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, ANewPlayCutsThePreviousSound) {
    source->SetClip(Clip(1.0f, "a"));
    source->Play();
    Frames(1);
    source->SetClip(Clip(0.25f, "b"));
    source->Play();
    // The 17 frames that follow last 0.266 s. The first sound, 1 s long, would still be heard then
    // if the second Play had not cut it.
    EXPECT_EQ(null->playCount(), 2);
    // Only the second, shorter sound is left: it ends at 0.25 s.
    Frames(17);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, OneShotsOverlapAndStopEndsEverything) {
    source->SetClip(Clip(1.0f));
    source->Play();
    source->PlayOneShot(Clip(2.0f));
    source->Play();  // cuts the main sound only
    Frames(70);      // past the main clip
    // 70 frames are 1.09 s, so what still plays is the 2 s one-shot, which the second Play left
    // alone.
    EXPECT_TRUE(source->isPlaying());
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    source->Stop();  // twice is harmless
}

TEST_F(AudioSourceTest, LoopingPlaysUntilStopped) {
    source->SetClip(Clip(0.1f));
    source->loop = true;
    source->Play();
    // 200 frames are 3.125 s, about 31 times the length of the clip.
    Frames(200);
    EXPECT_TRUE(source->isPlaying());
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, MuteAndVolumeReachThePlayingSound) {
    source->SetClip(Clip(1.0f));
    source->SetVolume(0.5f);
    source->Play();
    // The count of plays so far doubles as the id of the newest voice, which is how the tests find
    // a voice without asking the source.
    int voice = null->playCount();  // ids start at 1 and count up
    EXPECT_FLOAT_EQ(null->VolumeOf(voice), 0.5f);
    // Muting sends volume zero to the voice and does not stop it, so the sound goes on underneath
    // and returns when the mute is lifted.
    source->SetMute(true);
    EXPECT_FLOAT_EQ(null->VolumeOf(voice), 0.0f);
    EXPECT_TRUE(source->isPlaying());  // muted still plays
    source->SetMute(false);
    // Volumes are clamped to the range 0 to 1 before they reach the voice.
    source->SetVolume(3.0f);
    EXPECT_FLOAT_EQ(null->VolumeOf(voice), 1.0f);
    source->SetVolume(-1.0f);
    EXPECT_FLOAT_EQ(null->VolumeOf(voice), 0.0f);
    // A one-shot keeps its own scale of 0.5 next to the source volume. The later change to 0.8
    // must therefore give 0.8 * 0.5 = 0.4, not 0.8.
    source->PlayOneShot(Clip(1.0f), 0.5f);
    source->SetVolume(0.8f);
    EXPECT_FLOAT_EQ(null->VolumeOf(voice + 1), 0.4f);
}

TEST_F(AudioSourceTest, NothingToPlayIsNotAnError) {
    source->Play();
    source->PlayOneShot(nullptr);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(null->playCount(), 0);
}

TEST_F(AudioSourceTest, DroppingTheClipWhilePlayingIsSafe) {
    source->SetClip(Clip(0.5f));
    source->Play();
    // Changing the clip only affects the next Play; the sound already started keeps going.
    source->SetClip(nullptr);
    Frames(10);
    EXPECT_TRUE(source->isPlaying());
    source->Play();  // no clip now: the old sound is cut, nothing new starts
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, DisablingOrDestroyingStopsTheSound) {
    source->SetClip(Clip(1.0f));
    source->Play();
    source->SetEnabled(false);
    EXPECT_FALSE(source->isPlaying());

    auto* other = eng::GameObject::Create("Other")->AddComponent<eng::AudioSource>();
    other->SetClip(Clip(1.0f));
    other->Play();
    // The id is read before the destruction, since the component may not be touched after it. The
    // backend answers -1 for a voice that is gone.
    int voice = null->playCount();
    eng::DestroyImmediate(other->gameObject());
    EXPECT_EQ(null->VolumeOf(voice), -1.0f);
}

// SDL's dummy driver mixes without a sound card, so the device path runs here too.
class MixerTest : public EngineTest {
public:
    void SetUp() override {
        EngineTest::SetUp();
        const char* old = std::getenv("SDL_AUDIODRIVER");
        saved = old ? old : "";
        // Kept apart from the saved text, which is empty both for an unset variable and for an
        // empty one.
        hadDriver = old != nullptr;
    }
    void TearDown() override {
        // The base fixture is torn down while the driver chosen by the test is still in the
        // environment.
        EngineTest::TearDown();
        if (hadDriver)
            setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
        else
            unsetenv("SDL_AUDIODRIVER");
    }
    std::string saved;
    bool hadDriver = false;
};

TEST_F(MixerTest, FallsBackToTheNullBackendWithOneWarning) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    eng::Log::SetEchoToStderr(false);
    EXPECT_FALSE(eng::AudioSystem::Get().OpenDevice());
    eng::Log::SetEchoToStderr(true);
    EXPECT_EQ(log.Lines(eng::LogLevel::Warning).size(), 1u);
    auto* source = eng::GameObject::Create("Speaker")->AddComponent<eng::AudioSource>();
    source->SetClip(Clip(0.5f));
    source->Play();
    // Without a device the source still reports playing, so game code that waits for a sound
    // behaves the same on a machine with no audio.
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(MixerTest, PlaysAndStopsOnTheDevice) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_TRUE(eng::AudioSystem::Get().OpenDevice());
    EXPECT_TRUE(eng::AudioSystem::Get().OpenDevice());  // the second call keeps the open device
    auto* source = eng::GameObject::Create("Speaker")->AddComponent<eng::AudioSource>();
    source->SetClip(Clip(5.0f));
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    // Replacing the clip and playing again drops the source's hold on the first clip while the
    // device may still know it.
    source->SetClip(Clip(5.0f));
    source->Play();
    source->SetClip(nullptr);  // the device keeps the playing clip alive
    Frames(3);
    EXPECT_TRUE(source->isPlaying());
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    source->SetClip(Clip(5.0f));
    source->loop = true;
    source->Play();
    // Closing the device with a sound playing must not leave a dangling chunk.
}

// Voices started before the device opens: the ones still playing restart on
// the device under the same ids, finished and stopped ones stay gone.
TEST(HandoverAudio, VoicesStillPlayingMoveToTheDeviceUnderTheirIds) {
    eng::HandoverAudioBackend handover;
    int music = handover.Play(Clip(1.0f), 0.5f, true);
    int blip = handover.Play(Clip(0.1f), 1, false);
    int cut = handover.Play(Clip(1.0f), 1, false);
    int step = handover.Play(Clip(1.0f), 0.25f, false);
    // Of the four voices, blip ends at 0.1 s within the 0.2 s advance and cut is stopped here,
    // which leaves music and step to be moved.
    handover.Stop(cut);
    handover.Advance(0.2f);
    EXPECT_FALSE(handover.IsPlaying(blip));

    auto owned = std::make_unique<eng::NullAudioBackend>();
    // Ownership goes to the handover below; this pointer lets the test look at the device side.
    eng::NullAudioBackend* device = owned.get();
    handover.Attach(std::move(owned));
    EXPECT_TRUE(handover.attached());
    EXPECT_EQ(device->playCount(), 2);
    // Callers keep the ids they were given, although the device numbers its voices afresh: step
    // was the fourth voice started but is only the second on the device.
    for (int voice : {music, step}) EXPECT_TRUE(handover.IsPlaying(voice));
    for (int voice : {blip, cut}) EXPECT_FALSE(handover.IsPlaying(voice));
    EXPECT_EQ(device->VolumeOf(1), 0.5f);  // the music, first on the device
    // A change made through the old id has to reach the device's voice 1.
    handover.SetVolume(music, 0.2f);
    EXPECT_EQ(device->VolumeOf(1), 0.2f);

    int later = handover.Play(Clip(1.0f), 1, false);
    // Ids go on counting after the switch, so a new voice cannot take the id of an older one.
    EXPECT_GT(later, step);
    EXPECT_EQ(device->playCount(), 3);
    handover.Advance(1.5f);  // the device keeps the time now
    // 1.5 s outlasts the 1 s step, but the music loops and goes on until it is stopped.
    EXPECT_TRUE(handover.IsPlaying(music));
    EXPECT_FALSE(handover.IsPlaying(step));
    handover.Stop(music);
    EXPECT_FALSE(device->IsPlaying(1));
}

TEST_F(MixerTest, MusicStartedBeforeTheDeviceOpensKeepsPlayingOnIt) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto* source = eng::GameObject::Create("Speaker")->AddComponent<eng::AudioSource>();
    source->SetClip(Clip(0.5f));
    source->loop = true;
    source->Play();
    // One frame passes first, so the sound is already under way when the device opens.
    Frame();
    ASSERT_TRUE(eng::AudioSystem::Get().OpenDevice());
    Frames(3);
    EXPECT_TRUE(source->isPlaying());
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
}

}  // namespace
