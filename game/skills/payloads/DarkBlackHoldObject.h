// The dark power's black hole: it rides on its caster and, from its first
// frame on, every `hitPerTime` seconds for `hitAllTime` seconds, hurts each
// fighter the caster may attack within `range` of it once a tick; then it
// goes back to the pool half a second later (its skill may take it first).
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/physics/LayerMask.h"
#include "game/services/SoundManager.h"

class Entity;

class DarkBlackHoldObject : public eng::Behaviour {
    ENG_TYPE(DarkBlackHoldObject, eng::Behaviour)
public:
    eng::Ref<Entity> caster;
    // Damage fraction of each tick.
    float damage = 0;
    float range = 0;
    float hitPerTime = 0.5f;
    float hitAllTime = 0;
    eng::LayerMask interactLayer = eng::LayerMask::Everything();
    SoundManager::Clip hitAudio;
    // Victims of the tick in progress.
    std::vector<eng::Ref<Entity>> triggerEntities;
    bool startHit = false;
    // Seconds to the next tick, and of ticking left.
    float tempTime = 0;
    float allTime = 0;

    template <class V>
    void Visit(V& v) {
        eng::Behaviour::Visit(v);
        v("interactLayer", interactLayer);
    }

    void StartSendDamage();
    void SendDamage();
    void Update() override;
    void OnDisable() override;
};
