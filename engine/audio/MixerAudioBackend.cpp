/*
 * Plays clips on SDL2_mixer channels and ties each channel to the voice id using it. Play decodes
 * a clip once through ChunkFor and keeps the chunk for later plays, while the channel holds the
 * clip itself. The mixer's callback only queues channel numbers under a mutex; Advance takes that
 * queue, releases the idle channels and then frees chunks whose clips are gone.
 */
#include "engine/audio/MixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <mutex>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace eng {

namespace {

std::mutex finishedMutex;
std::vector<int> finishedChannels;

// Runs on the mixer's thread: queue only.
void OnChannelFinished(int channel) {
    std::lock_guard lock(finishedMutex);
    finishedChannels.push_back(channel);
}

// Rounds to the nearest step of the mixer's 0..128 range: 0.7 gives 89.6 + 0.5 = 90.1, so 90.
int ToMixVolume(float volume) {
    return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f);
}

}  // namespace

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("No sound device (") + SDL_GetError() + "); sound is off");
        return nullptr;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::Warning(std::string("No sound device (") + Mix_GetError() + "); sound is off");
        // Balances the successful init above, as no backend object exists yet whose destructor
        // would do it.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<MixerAudioBackend> backend(new MixerAudioBackend());
    backend->channels.resize(static_cast<size_t>(Mix_AllocateChannels(32)));
    Mix_ChannelFinished(OnChannelFinished);
    return backend;
}

MixerAudioBackend::~MixerAudioBackend() {
    // The callback goes first, because halting channels would otherwise queue them again. Chunks
    // are freed only after the halt, when no channel reads them, and before the mixer closes.
    Mix_ChannelFinished(nullptr);
    Mix_HaltChannel(-1);
    for (auto& [key, decoded] : chunks) Mix_FreeChunk(decoded.chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    std::lock_guard lock(finishedMutex);
    finishedChannels.clear();
}

Mix_Chunk* MixerAudioBackend::ChunkFor(const std::shared_ptr<AudioClip>& clip) {
    auto it = chunks.find(clip.get());
    // A new clip may sit at a freed one's address.
    if (it != chunks.end() && it->second.clip.lock() == clip) return it->second.chunk;
    // The entry belongs to a dead clip that had the same address, so its chunk must not be played
    // for this one.
    if (it != chunks.end()) {
        Mix_FreeChunk(it->second.chunk);
        chunks.erase(it);
    }
    const auto& bytes = clip->WavBytes();
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (!chunk) {
        Log::Error("Audio: cannot decode '" + clip->name() + "' (" + Mix_GetError() + ")");
        return nullptr;
    }
    chunks[clip.get()] = Decoded{clip, chunk};
    return chunk;
}

int MixerAudioBackend::Play(const std::shared_ptr<AudioClip>& clip, float volume, bool loop) {
    if (!clip) return 0;
    Mix_Chunk* chunk = ChunkFor(clip);
    if (!chunk) return 0;
    // Channel -1 asks for any free channel and fails when all are busy. A loop count of -1 repeats
    // forever, 0 plays once.
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0 || channel >= static_cast<int>(channels.size())) return 0;
    // A channel keeps the volume of its previous sound, so it is set on each play.
    Mix_Volume(channel, ToMixVolume(volume));
    int id = nextId++;
    channels[static_cast<size_t>(channel)] = Channel{id, clip};
    return id;
}

int MixerAudioBackend::ChannelOf(int voice) const {
    // Idle channels carry voice 0, so looking up 0 would match one of them.
    if (voice <= 0) return -1;
    for (size_t i = 0; i < channels.size(); ++i)
        if (channels[i].voice == voice) return static_cast<int>(i);
    return -1;
}

void MixerAudioBackend::Stop(int voice) {
    int channel = ChannelOf(voice);
    if (channel < 0) return;
    // This also queues the channel through the callback; Advance then releases it again without
    // harm, or skips it if a new voice is playing there.
    Mix_HaltChannel(channel);
    Release(channel);
}

void MixerAudioBackend::SetVolume(int voice, float volume) {
    int channel = ChannelOf(voice);
    if (channel >= 0) Mix_Volume(channel, ToMixVolume(volume));
}

bool MixerAudioBackend::IsPlaying(int voice) const {
    int channel = ChannelOf(voice);
    return channel >= 0 && Mix_Playing(channel) != 0;
}

void MixerAudioBackend::Release(int channel) {
    channels[static_cast<size_t>(channel)] = Channel{};
}

void MixerAudioBackend::Advance(float) {
    std::vector<int> finished;
    {
        std::lock_guard lock(finishedMutex);
        // Swapping keeps the lock short, so the mixer's thread hardly waits.
        finished.swap(finishedChannels);
    }
    // A channel already given to a new voice is still playing that one.
    for (int channel : finished)
        if (channel >= 0 && channel < static_cast<int>(channels.size()) && !Mix_Playing(channel))
            Release(channel);
    // Runs after the releases above, since those may drop the last reference to a clip.
    for (auto it = chunks.begin(); it != chunks.end();) {
        if (it->second.clip.expired()) {
            Mix_FreeChunk(it->second.chunk);
            it = chunks.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace eng
