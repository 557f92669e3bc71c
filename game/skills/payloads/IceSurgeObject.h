// The ring of frost an ice surge leaves round its caster: a trigger zone
// that, once its damage is switched on, hurts each fighter the caster can
// attack that stands in it or walks in later, once for the surge's life.
#pragma once

#include <vector>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/Component.h"

class Entity;

class IceSurgeObject : public eng::Behaviour {
    ENG_TYPE(IceSurgeObject, eng::Behaviour)
public:
    eng::Ref<Entity> caster;
    float damage = 0;
    eng::Ref<eng::ParticleSystem> effect;
    // Damage is switched on.
    bool startReleaseDame = false;
    // Fighters this surge has hit.
    std::vector<eng::Ref<Entity>> triggerEntities;

    template <class V>
    void Visit(V& v) {
        eng::Behaviour::Visit(v);
        v("effect", effect);
    }

    void OnTriggerStay(eng::Collider* other) override;
    void OnDisable() override;
};
