// A pooled smoke shot that flies its range straight ahead through everything,
// hurting each fighter it touches once per flight with a puff on the victim
// and the impact sound, then lingers `delayDead` seconds before it goes back
// to the pool. The smoke barrage and the smoke blast throw it from the hand.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/tween/TweenHandle.h"
#include "game/services/SoundManager.h"

class Entity;
class ProjectileSkill;

class SmokeProjectile : public eng::Behaviour {
    ENG_TYPE(SmokeProjectile, eng::Behaviour)
public:
    eng::Ref<Entity> caster;
    // Not read.
    eng::LayerMask interactLayer = eng::LayerMask::Everything();
    // Units per second.
    float speed = 10;
    float range = 0;
    float damage = 0;
    // Its trigger; off once the flight is over.
    eng::Ref<eng::Collider> col;
    // Seconds it stays after the flight.
    float delayDead = 1;
    SoundManager::Clip impactAudio;
    // Optional puff on each victim.
    eng::Ref<eng::GameObject> explodeEffectTemplate;
    std::vector<eng::Ref<Entity>> triggerEntities;

    template <class V>
    void Visit(V& v) {
        eng::Behaviour::Visit(v);
        v("col", col);
        v("delayDead", delayDead);
        v("impactAudio", impactAudio);
        v("explodeEffectTemplate", explodeEffectTemplate);
    }

    void Move();
    void DestroySelf();

    void OnTriggerEnter(eng::Collider* other) override;
    void OnDisable() override;

    // What the smoke skills set: the shot's hit fraction, and for the blast
    // no linger and the skill's own impact sound in place of the template's.
    struct Launch {
        float damage = 0;
        bool blast = false;
        SoundManager::Clip impactAudio;
    };
    // The energy effect at the caster's right hand (turned as the skill's
    // object) for 1.5 s, and a shot one unit behind the hand, turned as the
    // caster, flying the skill's cast range at its speed.
    static SmokeProjectile* Fire(const ProjectileSkill& skill, eng::GameObject* shot, eng::GameObject* energy,
                                 const Launch& launch);

private:
    eng::TweenHandle moveTween;
};
