#include "engine/anim/ParticleSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Serialize.h"
#include "engine/core/Time.h"

namespace eng {

template <class Fn>
void ParticleSystem::ForTree(bool withChildren, Fn&& fn) {
    if (!withChildren) {
        fn(this);
        return;
    }
    for (ParticleSystem* p : gameObject()->GetComponentsInChildren<ParticleSystem>(true)) fn(p);
}

void ParticleSystem::PlayOne() {
    if (paused) {
        paused = false;
        playing = true;
        return;
    }
    if (playing) return;
    playing = true;
    clock = 0;
}

void ParticleSystem::StopOne() {
    playing = false;
    paused = false;
    clock = 0;
}

void ParticleSystem::PauseOne() {
    if (playing) paused = true;
}

void ParticleSystem::Play(bool withChildren) {
    ForTree(withChildren, [](ParticleSystem* p) { p->PlayOne(); });
}

void ParticleSystem::Stop(bool withChildren) {
    ForTree(withChildren, [](ParticleSystem* p) { p->StopOne(); });
}

void ParticleSystem::Pause(bool withChildren) {
    ForTree(withChildren, [](ParticleSystem* p) { p->PauseOne(); });
}

void ParticleSystem::OnEnable() {
    if (playOnAwake) {
        StopOne();
        PlayOne();
    }
}

void ParticleSystem::OnDisable() {
    StopOne();
}

void ParticleSystem::Update() {
    if (!playing || paused) return;
    clock += Time::deltaTime();
    if (!looping && clock >= duration + startLifetime) {
        playing = false;
        clock = 0;
    }
}

}  // namespace eng
