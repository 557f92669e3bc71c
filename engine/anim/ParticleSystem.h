// A particle effect's data and play state: how long one cycle lasts, whether
// it loops, what it emits; play, stop and pause, for this system or for it and
// every system under it. It plays whenever its object is enabled when
// `playOnAwake` is set (pooled effects play on spawn). The renderer draws it
// from this data and its clock.
#pragma once

#include <glm/vec4.hpp>

#include "engine/core/Component.h"

namespace eng {

class ParticleSystem final : public Behaviour {
    ENG_TYPE(ParticleSystem, Behaviour)

    template <class V>
    void Visit(V& v) {
        v("duration", duration);
        v("looping", looping);
        v("playOnAwake", playOnAwake);
        v("startLifetime", startLifetime);
        v("startSpeed", startSpeed);
        v("startSize", startSize);
        v("startColor", startColor);
        v("emissionRate", emissionRate);
        v("maxParticles", maxParticles);
        v("shapeRadius", shapeRadius);
    }

    // Emitting, or not yet done: a system that does not loop stays playing
    // until its last particle's lifetime after its duration.
    bool isPlaying() const { return playing && !paused; }
    bool isPaused() const { return paused; }
    bool isStopped() const { return !playing && !paused; }
    bool isEmitting() const { return isPlaying() && (looping || clock < duration); }
    // Seconds since it began playing, pauses excluded.
    float time() const { return clock; }

    // Starts from the beginning unless paused, when it resumes.
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true);
    void Pause(bool withChildren = true);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    float duration = 5;
    bool looping = true;
    bool playOnAwake = true;
    float startLifetime = 1;
    float startSpeed = 5;
    float startSize = 1;
    glm::vec4 startColor{1, 1, 1, 1};
    float emissionRate = 10;  // particles per second
    int maxParticles = 1000;
    float shapeRadius = 1;

private:
    void PlayOne();
    void StopOne();
    void PauseOne();
    template <class Fn>
    void ForTree(bool withChildren, Fn&& fn);

    bool playing = false;
    bool paused = false;
    float clock = 0;
};

}  // namespace eng
