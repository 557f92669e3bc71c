// The reusable blast of the skill system: a component on a pooled effect or
// projectile template that, once set up with SetExplodeInfo, hits the
// attackable fighters within its range of the point one unit above it, at
// once or after a delay. Its user spawns and returns the object; the delayed
// blast dies with the object (returned or deactivated first, it never hits).
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <vector>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/physics/LayerMask.h"
#include "game/entities/StatusEffectData.h"
#include "game/services/SoundManager.h"

class Entity;

class Explode : public eng::Behaviour {
    ENG_TYPE(Explode, eng::Behaviour)
public:
    eng::Ref<Entity> caster;
    float range = 0;
    float damage = 0;
    // Every victim (true) or only the first one found (false).
    bool isAoe = false;
    std::vector<eng::Ref<eng::ParticleSystem>> explodeEffect;
    // Victims hit since the last SetExplodeInfo (kept only when isAoe).
    std::vector<eng::Ref<Entity>> triggerEntities;
    bool canFreeze = false;
    float freezeTime = 0;
    // Freeze probability, 0..1.
    float freezeChange = 0;
    eng::Ref<StatusEffectData> statusEffect;
    eng::LayerMask interactLayer = eng::LayerMask::Everything();
    SoundManager::Clip explodeAudio;

    template <class V>
    void Visit(V& v) {
        eng::Behaviour::Visit(v);
        v("explodeEffect", explodeEffect);
        v("interactLayer", interactLayer);
        v("explodeAudio", explodeAudio);
    }

    // The set-up before a blast, and the reset between uses of a pooled object.
    void SetExplodeInfo(Entity* caster, float range, float damage, bool isAoe, eng::LayerMask interactLayer,
                        bool canFreeze, float freezeTime, float freezeChange, StatusEffectData* statusEffect);
    // Sound, particles and hits, now.
    void OnExplode();
    // Particles now; sound and hits after `delay` seconds of game time.
    void OnExplode(float delay);
    // A blast of the template at the point, now, hurting each victim in range
    // once (every one, or the first), back to the pool after `seconds`.
    static void BlastAt(eng::GameObject* blast, const glm::vec3& at, const glm::quat& rotation,
                        Entity* caster, float range, float damage, bool isAoe, eng::LayerMask interactLayer,
                        float seconds);

private:
    void PlayParticles();
    void Blast();
    eng::Routine BlastAfter(float delay);
};
