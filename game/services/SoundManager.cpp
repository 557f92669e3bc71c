/*
 * Plays sound along three paths: songs on musicSource, interface sounds on soundSource, and entity
 * sounds on speakers borrowed from a pool. Awake applies the saved switches before it starts the
 * song loop, so a muted game begins muted. The two switches work differently: music is muted while
 * its loop runs on, whereas new effects are refused at the start of PlaySound and PlayEntitySound.
 * The parameterless Play methods pick a clip and a volume and pass them to one of these paths.
 */
#include "game/services/SoundManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "game/data/GameConstant.h"
#include "game/framework/PoolManagerMy.h"
#include "game/framework/Utils.h"
#include "game/persistence/FileLoader.h"
#include "game/persistence/FileSaver.h"
#include "game/player/Player.h"

namespace {

// Empty slots in a clip list count as nothing, so a list of two null clips is as unplayable as an
// empty one.
bool HasPlayable(const std::vector<SoundManager::Clip>& clips) {
    return std::any_of(clips.begin(), clips.end(), [](const SoundManager::Clip& c) { return c != nullptr; });
}

}  // namespace

// These strings are the names used to reach the methods from data and from Invoke. PlayCollectGold
// and PlayCollectGem schedule by name, so a renamed entry must be renamed there too.
void SoundManager::Operations(eng::OpTable<SoundManager>& ops) {
    ops("SetMusicSetting", &SoundManager::SetMusicSetting);
    ops("SetSoundSetting", &SoundManager::SetSoundSetting);
    ops("PlayBackGroundMusic", &SoundManager::PlayBackGroundMusic);
    ops("PlayClickButtonSound", &SoundManager::PlayClickButtonSound);
    ops("PlayMergeSound", &SoundManager::PlayMergeSound);
    ops("PlayFragAppearSound", &SoundManager::PlayFragAppearSound);
    ops("PlayWinSpinSound", &SoundManager::PlayWinSpinSound);
    ops("PlaySlotWheelSound", &SoundManager::PlaySlotWheelSound);
    ops("PlayDieSound", &SoundManager::PlayDieSound);
    ops("PlayLevelUpSound", &SoundManager::PlayLevelUpSound);
    ops("PlayBeHitSound", &SoundManager::PlayBeHitSound);
    ops("PlayOneCollectGoldSound", &SoundManager::PlayOneCollectGoldSound);
    ops("PlayOneCollectGemSound", &SoundManager::PlayOneCollectGemSound);
}

void SoundManager::Awake() {
    if (!Instance) Instance = this;
    // Both setters also write the value back to storage, so loading goes through the same path as
    // a change by the player.
    SetMusicSetting(FileLoader::LoadMusicSetting());
    SetSoundSetting(FileLoader::LoadSoundSetting());
    // Said once here, so a scene without these clips is noticed, not a crash.
    if (!HasPlayable(beHitClips))
        eng::Log::Warning("SoundManager:Awake: no hit clips, hit sounds play nothing");
    if (!poolingAudioSource)
        eng::Log::Warning("SoundManager:Awake: no pooled audio source, entity sounds play nothing");
    PlayBackGroundMusic();
}

void SoundManager::SetMusicSetting(bool on) {
    // Muting leaves the song running, so switching music on again is heard from the middle of the
    // current song, and RandomSongLoop's timing is not disturbed.
    if (eng::AudioSource* music = musicSource.Get()) music->SetMute(!on);
    musicIsOn = on;
    FileSaver::SaveMusicSetting(on);
}

void SoundManager::SetSoundSetting(bool on) {
    soundIsOn = on;
    for (const eng::Ref<eng::AudioSource>& source : entitiesSource)
        if (eng::AudioSource* s = source.Get()) s->SetMute(!on);
    FileSaver::SaveSoundSetting(on);
}

eng::Transform* SoundManager::Listener() {
    // The lookup is repeated while the handle is empty, so calls made before the local player
    // exists return null and a later call finds it.
    if (!player)
        if (Player* local = Player::localPlayer.Get()) player = local->transform();
    return player.Get();
}

// The cheap refusals come first and the pool is touched last. Without a source the sound is placed
// at the listener with its volume unchanged, but a listener is still required.
void SoundManager::PlayEntitySound(const Clip& clip, float volume, eng::Transform* source) {
    if (!clip || !soundIsOn) return;
    eng::Pool* pool = PoolManagerMy::Get(GameConstant::SOUNDEFFECT_POOL);
    if (pool == nullptr) return;
    eng::Transform* listener = Listener();
    if (listener == nullptr) return;
    glm::vec3 at = listener->position();
    if (source != nullptr) {
        at = source->position();
        // Linear fall-off: at volume 1, a source 5 units away gives 1 - 5/20 = 0.75, one at 15
        // gives 0.25, and from 20 on the clamp gives 0.
        volume *=
            std::clamp(1.0f - Utils::DistanceFromTo(listener->position(), at) / kHearingDistance, 0.0f, 1.0f);
    }
    // Out of hearing: no pooled source is taken for a sound nobody hears.
    if (volume <= 0) return;
    eng::AudioSource* templateSource = poolingAudioSource.Get();
    if (templateSource == nullptr) return;
    eng::SpawnHandle spawn = pool->Spawn(templateSource, at, glm::quat(1, 0, 0, 0));
    eng::AudioSource* speaker = spawn.GetComponent<eng::AudioSource>();
    // The spawned object goes straight back, since this early return would otherwise keep it out
    // of the pool.
    if (speaker == nullptr) {
        pool->Despawn(spawn);
        return;
    }
    speaker->SetClip(clip);
    speaker->SetVolume(volume);
    speaker->Play();
    // The return is delayed by the clip's length plus half a second, so a 1.2 s clip frees its
    // speaker after 1.7 s and its tail is not cut.
    pool->Despawn(spawn, clip->length() + 0.5f);
}

void SoundManager::PlaySound(const Clip& clip, float volume) {
    eng::AudioSource* shared = soundSource.Get();
    if (!clip || !soundIsOn || shared == nullptr) return;
    shared->SetClip(clip);
    shared->SetVolume(volume);
    shared->Play();
}

void SoundManager::PlayMusic(const Clip& clip) {
    eng::AudioSource* music = musicSource.Get();
    if (!clip || music == nullptr) return;
    music->SetClip(clip);
    music->Play();
}

void SoundManager::PlayBackGroundMusic() {
    // Without this check, a list of null clips would have the loop picking silence with
    // zero-length waits for ever.
    if (!HasPlayable(backgroundMusicClips)) {
        eng::Log::Warning("SoundManager:PlayBackGroundMusic: no music clips, no music plays");
        return;
    }
    StartCoroutine(RandomSongLoop());
}

eng::Routine SoundManager::RandomSongLoop() {
    while (true) {
        // Index needs a non-empty list: PlayBackGroundMusic ensures that for the first pick, and
        // the check after the wait for later ones. The pick is independent of the last, so a song
        // can repeat.
        const Clip& picked =
            backgroundMusicClips[eng::Random::Index(static_cast<int>(backgroundMusicClips.size()))];
        // A copy: the list may change while the song plays.
        Clip song = picked;
        PlayMusic(song);
        // The song plays in real time, so its end is waited for in real time.
        co_await eng::RealSeconds(song ? song->length() : 0.0);
        if (backgroundMusicClips.empty()) co_return;
    }
}

void SoundManager::Subcribe(eng::AudioSource* source) {
    if (source == nullptr) return;
    // A source that joins while sound is off must not be heard.
    source->SetMute(!soundIsOn);
    // Joining twice keeps a single entry, so one UnSubcribe is enough to remove a source.
    if (std::none_of(entitiesSource.begin(), entitiesSource.end(),
                     [&](const eng::Ref<eng::AudioSource>& s) { return s.Get() == source; }))
        entitiesSource.emplace_back(source);
}

void SoundManager::UnSubcribe(eng::AudioSource* source) {
    // A null argument matches the handles that no longer point to a source, and so clears those
    // out.
    std::erase_if(entitiesSource, [&](const eng::Ref<eng::AudioSource>& s) { return s.Get() == source; });
}

void SoundManager::PlayClickButtonSound() {
    PlaySound(clickButtonClip, 0.8f);
}

void SoundManager::PlayMergeSound() {
    PlaySound(mergeSound, 1);
}

void SoundManager::PlayFragAppearSound() {
    PlaySound(fragAppearClip, 1);
}

void SoundManager::PlayWinSpinSound() {
    PlaySound(spinWinClip, 1);
}

void SoundManager::PlaySlotWheelSound() {
    PlaySound(slotWheelClip, 1);
}

void SoundManager::PlayDieSound() {
    // No source is passed, so this plays at full volume at the listener, wherever the death
    // happened.
    PlayEntitySound(dieClip, 1);
}

void SoundManager::PlayLevelUpSound() {
    PlayEntitySound(levelUpClip, 1);
}

void SoundManager::PlayBeHitSound() {
    // An empty list must be ruled out before the random index is drawn. A null slot may still be
    // picked, and PlayEntitySound then plays nothing.
    if (beHitClips.empty()) return;
    PlayEntitySound(beHitClips[eng::Random::Index(static_cast<int>(beHitClips.size()))], 1);
}

void SoundManager::PlayCollectGold(int amount, float oneDuration, float delay) {
    // With amount 3, oneDuration 0.1 and delay 0.5 the sounds fall at 0.5, 0.6 and 0.7 s. An
    // amount of zero or less schedules none.
    for (int i = 0; i < amount; ++i)
        Invoke("PlayOneCollectGoldSound", delay + static_cast<float>(i) * oneDuration);
}

void SoundManager::PlayCollectGem(int amount, float oneDuration, float delay) {
    for (int i = 0; i < amount; ++i)
        Invoke("PlayOneCollectGemSound", delay + static_cast<float>(i) * oneDuration);
}

void SoundManager::PlayOneCollectGoldSound() {
    PlayEntitySound(collectGoldClip, 1);
}

void SoundManager::PlayOneCollectGemSound() {
    PlayEntitySound(collectGemClip, 1);
}
