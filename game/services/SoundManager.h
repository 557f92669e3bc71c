// The scene singleton for all sound: the background songs one after another,
// interface sounds on one shared source, and entity sounds (skills, hits,
// deaths, level-ups, pickups) each on a source from the "SoundEffect" pool,
// quieter with the horizontal distance from the player. Buttons, panels,
// skills and the HUD call it through `Instance`; the settings popup calls
// the two switches, which are saved as "Sound" and "Music".
#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Serialize.h"
#include "engine/core/Transform.h"

class SoundManager : public eng::Behaviour {
    ENG_TYPE(SoundManager, eng::Behaviour)
public:
    using Clip = std::shared_ptr<eng::AudioClip>;

    // Entity sounds this far away or farther are silent.
    static constexpr float kHearingDistance = 20;

    // The first instance created; later ones leave it unchanged.
    static inline eng::Ref<SoundManager> Instance;

    eng::Ref<eng::AudioSource> musicSource;
    eng::Ref<eng::AudioSource> soundSource;
    // Muted and unmuted with the sound switch.
    std::vector<eng::Ref<eng::AudioSource>> entitiesSource;
    Clip clickButtonClip, dieClip, levelUpClip, collectGoldClip, collectGemClip, spinWinClip, slotWheelClip,
        mergeSound, fragAppearClip;
    std::vector<Clip> backgroundMusicClips;
    std::vector<Clip> beHitClips;
    // Spawned from the sound-effect pool for each entity sound.
    eng::Ref<eng::AudioSource> poolingAudioSource;
    bool musicIsOn = true;
    bool soundIsOn = true;
    // The listener: the local player, looked up on first use.
    eng::Ref<eng::Transform> player;

    template <class V>
    void Visit(V& v) {
        eng::Behaviour::Visit(v);
        v("musicSource", musicSource);
        v("soundSource", soundSource);
        v("entitiesSource", entitiesSource);
        v("clickButtonClip", clickButtonClip);
        v("dieClip", dieClip);
        v("levelUpClip", levelUpClip);
        v("collectGoldClip", collectGoldClip);
        v("collectGemClip", collectGemClip);
        v("spinWinClip", spinWinClip);
        v("slotWheelClip", slotWheelClip);
        v("mergeSound", mergeSound);
        v("fragAppearClip", fragAppearClip);
        v("backgroundMusicClips", backgroundMusicClips);
        v("beHitClips", beHitClips);
        v("poolingAudioSource", poolingAudioSource);
        v("musicIsOn", musicIsOn);
        v("soundIsOn", soundIsOn);
        v("player", player);
    }

    // So buttons and timers joined in data can name them.
    static void Operations(eng::OpTable<SoundManager>& ops);

    void Awake() override;

    void SetMusicSetting(bool on);
    void SetSoundSetting(bool on);

    // Volume falls off with the horizontal distance from the player to
    // `source`; without a source the volume is used as given.
    void PlayEntitySound(const Clip& clip, float volume, eng::Transform* source = nullptr);
    // On the shared source: a new sound cuts the previous one off.
    void PlaySound(const Clip& clip, float volume);
    void PlayMusic(const Clip& clip);
    // Starts another loop of random songs.
    void PlayBackGroundMusic();

    void Subcribe(eng::AudioSource* source);
    void UnSubcribe(eng::AudioSource* source);

    void PlayClickButtonSound();
    void PlayMergeSound();
    void PlayFragAppearSound();
    void PlayWinSpinSound();
    void PlaySlotWheelSound();
    void PlayDieSound();
    void PlayLevelUpSound();
    void PlayBeHitSound();
    // `amount` sounds, the i-th (from 0) after delay + i × oneDuration seconds of game time.
    void PlayCollectGold(int amount, float oneDuration, float delay);
    void PlayCollectGem(int amount, float oneDuration, float delay);
    void PlayOneCollectGoldSound();
    void PlayOneCollectGemSound();

private:
    eng::Routine RandomSongLoop();
    eng::Transform* Listener();
};
