// A pooled homing shot with one target: it steers after it every frame and,
// within `radius` of it, hurts it (it may be stunned) and goes back to the
// pool with its hit effect and sound. A target that dies, hides or goes is
// flown on to where it was last seen, where the shot ends without a hit.
#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/physics/LayerMask.h"
#include "game/services/SoundManager.h"

class Entity;

class ProjectileToTarget : public eng::Behaviour {
    ENG_TYPE(ProjectileToTarget, eng::Behaviour)
public:
    eng::Ref<Entity> caster;
    eng::Ref<Entity> target;
    // Not read.
    eng::LayerMask interactLayer = eng::LayerMask::Everything();
    // Units per second.
    float speed = 10;
    float damage = 0;
    // Contact distance.
    float radius = 1;
    // Seconds the hit effect stays.
    float hitLifeTime = 1.5f;
    float stunChance = 0;
    float stunTime = 0;
    eng::Ref<eng::GameObject> hitEffectTemplate;
    // Played at the caster when the shot ends.
    SoundManager::Clip hitAudioClip;
    // Added to the target's position to aim.
    glm::vec3 offset{0};

    template <class V>
    void Visit(V& v) {
        eng::Behaviour::Visit(v);
        v("radius", radius);
        v("hitLifeTime", hitLifeTime);
        v("hitEffectTemplate", hitEffectTemplate);
        v("hitAudioClip", hitAudioClip);
    }

    void SetTarget(Entity* target, const glm::vec3& offset);

    void Update() override;
    void OnDisable() override;

private:
    // The hit effect and sound, then back to the pool.
    void End();

    bool flying = false;
    glm::vec3 lastAim{0};
};
