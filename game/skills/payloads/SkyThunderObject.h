// One lightning strike of the rumble power's sky thunder: it drops from the
// sky onto the ground below it, lights after `lightDelay` seconds, blasts
// `explodeDelay` seconds later hurting each foe within `range` of the point
// above it once, and goes back to the pool `duration` seconds after that. A
// strike that finds no ground blasts where it hangs.
#pragma once

#include <vector>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/physics/LayerMask.h"
#include "game/services/SoundManager.h"

class Entity;

class SkyThunderObject : public eng::Behaviour {
    ENG_TYPE(SkyThunderObject, eng::Behaviour)
public:
    // The lightning.
    eng::Ref<eng::ParticleSystem> skillEffect;
    // Ground layers.
    eng::LayerMask layerMask = eng::LayerMask::Everything();
    eng::LayerMask interactLayer = eng::LayerMask::Everything();
    eng::Ref<Entity> caster;
    bool onGround = false;
    float duration = 1;
    float damage = 0;
    float range = 0;
    SoundManager::Clip impactAudio;
    std::vector<eng::Ref<Entity>> triggerEntities;

    template <class V>
    void Visit(V& v) {
        eng::Behaviour::Visit(v);
        v("skillEffect", skillEffect);
        v("layerMask", layerMask);
    }

    void SetupExplode(Entity* caster, float duration, float range, float damage, float lightDelay,
                      float explodeDelay, SoundManager::Clip impactAudio, eng::LayerMask interactLayer);
    void Update() override;

private:
    eng::Routine ExplodeBomb(float lightDelay, float explodeDelay);
    void DropOntoGround();
};
