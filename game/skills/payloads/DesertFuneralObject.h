// The sand power's funeral round its victim: sand swirls at once and the
// victim is stunned for `stunTime`; halfway through, a pillar of sand lifts
// it three units up, and at the end of the stun a blast round the spot
// hurts each fighter the caster may attack once, whatever its layer, and the
// object goes back to the pool. Half a stun later the victim drops back down
// in a quarter second and, back on the ground, walks again.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "game/services/SoundManager.h"

class Entity;

class DesertFuneralObject : public eng::Behaviour {
    ENG_TYPE(DesertFuneralObject, eng::Behaviour)
public:
    eng::Ref<eng::ParticleSystem> desertEffect;
    // Rises with the victim.
    eng::Ref<eng::ParticleSystem> stunEffect;
    eng::Ref<Entity> caster;
    float damage = 0;
    float stunTime = 2;
    float explodeRange = 3;
    std::vector<eng::Ref<Entity>> triggerEntities;
    SoundManager::Clip impactAudio;
    SoundManager::Clip explodeAudio;

    template <class V>
    void Visit(V& v) {
        eng::Behaviour::Visit(v);
        v("desertEffect", desertEffect);
        v("stunEffect", stunEffect);
    }

    void ReleaseDamage(Entity* target);
    void OnExplode();
    void DestroyDesertFuneralObject();
    void OnDisable() override;

private:
    eng::Routine StartStunTarget(eng::Ref<Entity> target, float delay);
    // Lifts the victim, then drops it half a stun after the lift.
    void Lift(Entity& target);
    void RestPillar();

    eng::RoutineHandle lifting;
    bool exploded = false;
    // Counts the funerals this pooled object has served.
    uint32_t use = 0;
};
