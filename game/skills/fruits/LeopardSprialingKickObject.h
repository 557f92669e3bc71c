// The whirlwind the Leopard fruit's spiraling kick sends ahead: it travels
// over the ground to its target point, hits everyone near it windDamageCount
// times over its life (stunning them and pulling them into it, half the
// damage in all), then blasts with the other half and goes back to the pool
// a second later.
#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/LayerMask.h"
#include "engine/tween/TweenHandle.h"
#include "game/services/SoundManager.h"

class Entity;

class LeopardSprialingKickObject : public eng::Behaviour {
    ENG_TYPE(LeopardSprialingKickObject, eng::Behaviour)
public:
    eng::Ref<Entity> caster;
    // The skill's damage fraction.
    float damage = 0;
    // Radius of the wind hits.
    float range = 1.5f;
    // Seconds of travel and wind; the blast comes at its end.
    float lifetime = 1.5f;
    float explodeLifetime = 1;
    float explodeRange = 2.5f;
    float moveSpeed = 8;
    float moveRange = 8;
    eng::LayerMask interactLayer = eng::LayerMask::Everything();
    glm::vec3 targetPos{0};
    int32_t windDamageCount = 3;
    SoundManager::Clip explodeAudio;
    SoundManager::Clip slashAudio;
    eng::Ref<eng::GameObject> windSlashEffectTemplate;
    eng::Ref<eng::GameObject> explodeEffectTemplate;
    // Where the final blast is centred; the object itself when unset.
    eng::Ref<eng::Transform> explodePos;
    // The ground it follows.
    eng::LayerMask layerMask;
    eng::TweenHandle moveTween;
    std::vector<eng::Ref<Entity>> triggerEntities;
    glm::vec3 spawnPos{0};

    template <class V>
    void Visit(V& v) {
        eng::Behaviour::Visit(v);
        v("windSlashEffectTemplate", windSlashEffectTemplate);
        v("explodeEffectTemplate", explodeEffectTemplate);
        v("explodePos", explodePos);
        v("layerMask", layerMask);
    }

    // Sets off the travel, the wind hits and the blast of this take.
    void Move();
    void SendWindDamage();
    void SendMainDamage();
    // A take that goes back to the pool early stops travelling.
    void OnDisable() override;

private:
    void FollowGround();
    // Each Move counts a take: the calls of an earlier take do nothing to a later one.
    uint32_t take = 0;
};
