/*
 * Turns WAV data into shared AudioClip objects and keeps them by name in a cache that belongs to
 * the current runtime. Load looks in that cache first, then reads the asset file and passes its
 * bytes to FromWavBytes, which LoadWav also uses for a plain path without touching the cache.
 * Register puts a clip made in code into the same cache, so a later Load of its name finds it
 * before any file is searched.
 */
#include "engine/audio/AudioClip.h"

#include <SDL.h>

#include <fstream>
#include <iterator>

#include <map>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace eng {

namespace {

// The clips of one world by name, so every source shares one copy.
struct ClipCache final : Subsystem {
    std::map<std::string, std::shared_ptr<AudioClip>> clips;
};

}  // namespace

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& assetPath) {
    Runtime& rt = Runtime::Current();
    auto& clips = rt.Get<ClipCache>().clips;
    if (auto it = clips.find(assetPath); it != clips.end()) return it->second;
    const std::string full = rt.FindAssetFile(assetPath);
    if (full.empty()) {
        Log::Error("AudioClip: no sound \"" + assetPath + "\" in the assets");
        return nullptr;
    }
    // The stream is not tested here: a file that fails to open gives no bytes, and FromWavBytes
    // refuses an empty buffer.
    std::ifstream in(full, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto clip = FromWavBytes(std::move(bytes), assetPath);
    if (clip) clips[assetPath] = clip;
    return clip;
}

void AudioClip::Register(const std::shared_ptr<AudioClip>& clip) {
    Runtime* rt = Runtime::TryCurrent();
    if (rt == nullptr || !clip) return;
    // The first clip under a name stays; try_emplace leaves an existing entry alone.
    rt->Get<ClipCache>().clips.try_emplace(clip->name(), clip);
}

std::shared_ptr<AudioClip> AudioClip::LoadWav(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error("AudioClip: cannot open '" + path + "'");
        return nullptr;
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return FromWavBytes(std::move(bytes), path);
}

std::shared_ptr<AudioClip> AudioClip::FromWavBytes(std::vector<uint8_t> bytes, std::string name) {
    // The upper bound keeps the cast to int below from overflowing.
    if (bytes.empty() || bytes.size() > static_cast<size_t>(INT32_MAX)) {
        Log::Error("AudioClip: '" + name + "' is not a WAV file");
        return nullptr;
    }
    SDL_AudioSpec layout{};
    Uint8* pcm = nullptr;
    Uint32 pcmBytes = 0;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // Decoding here only measures the clip; the mixer decodes again into the device's format.
    if (!rw || !SDL_LoadWAV_RW(rw, 1, &layout, &pcm, &pcmBytes)) {
        Log::Error("AudioClip: '" + name + "' is not a WAV file (" + SDL_GetError() + ")");
        return nullptr;
    }
    SDL_FreeWAV(pcm);
    auto clip = std::make_shared<AudioClip>();
    // One frame is one sample for each channel: 16-bit stereo gives 2 * 16 / 8 = 4 bytes, so
    // 176400 PCM bytes are 44100 frames, or 1 second at 44100 Hz.
    const int frameBytes = layout.channels * static_cast<int>(SDL_AUDIO_BITSIZE(layout.format)) / 8;
    clip->clipName = std::move(name);
    // The bytes can move only now, as the SDL reader pointed into them until the load closed it.
    clip->wav = std::move(bytes);
    clip->rate = layout.freq;
    clip->channelCount = layout.channels;
    if (layout.freq > 0 && frameBytes > 0)
        clip->seconds =
            static_cast<float>(static_cast<double>(pcmBytes / static_cast<Uint32>(frameBytes)) / layout.freq);
    return clip;
}

}  // namespace eng
