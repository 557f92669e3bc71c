// A pooled bomb lobbed by a ThrowingSkill toward the caster's target along a
// curved path. Its two kinds differ in the flight and the hit:
// ThrowingToEntity homes on its target's centre and hurts it alone,
// ThrowingToPos flies a fixed curve and sets off its own Explode. After the
// hit the bomb hides its body and goes back to the pool `explodeDuration`
// later.
#pragma once

#include <array>
#include <glm/vec3.hpp>
#include <vector>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/physics/LayerMask.h"
#include "game/services/SoundManager.h"
#include "game/skills/payloads/Explode.h"

class Entity;

class Throwing : public eng::Behaviour {
    ENG_TYPE(Throwing, eng::Behaviour)
public:
    eng::Ref<Entity> caster;
    // Units per second.
    float speed = 10;
    // Degrees the first leg of the path is lifted by.
    float curveAngle = 0;
    // Seconds the bomb stays after its hit.
    float explodeDuration = 1;
    // Blast radius, and the throw's length when there is no target.
    float range = 0;
    float damage = 0;
    bool isAoe = false;
    std::vector<eng::Ref<eng::ParticleSystem>> castEffect;
    eng::Ref<Explode> explode;
    eng::Ref<eng::Transform> bullet;
    eng::LayerMask interactLayer = eng::LayerMask::Everything();
    SoundManager::Clip impactAudio;
    // Optional hit effect on the target when the bomb goes.
    eng::Ref<eng::GameObject> beHitTemplate;
    eng::Ref<Entity> target;

    template <class V>
    void Visit(V& v) {
        eng::Behaviour::Visit(v);
        v("castEffect", castEffect);
        v("explode", explode);
        v("bullet", bullet);
        v("beHitTemplate", beHitTemplate);
    }

    // Throws at the target (none allowed); each kind adds its flight.
    virtual void Move(Entity* target);
    virtual void ShowCastEffect();
    // The sound, the blast at once, and the bomb's removal.
    virtual void ShowImpactEffect();
    virtual void DestroySelf();

    // The four points of the throw: the start, a point 0.4 of the way lifted
    // by `_shotAngle` degrees, that point plus a third of the way, the end.
    static std::array<glm::vec3, 4> FindWayPoint(const glm::vec3& _casterPos, const glm::vec3& targetPos,
                                                 float _shotAngle);
};
