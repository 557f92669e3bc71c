// A mine of the bomb power: it falls from high above its spot onto the
// ground, waits there armed, goes off when a fighter its layer may hurt
// steps into its trigger, and is cleared away when its life runs out.
// A pooled object: each take is armed afresh by SetupExplode.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/physics/LayerMask.h"
#include "game/services/SoundManager.h"
#include "game/skills/payloads/Explode.h"

class Entity;

class LandMineBomb : public eng::Behaviour {
    ENG_TYPE(LandMineBomb, eng::Behaviour)
public:
    eng::Ref<Explode> bombExplode;
    eng::Ref<eng::GameObject> bombRender;
    // The ground it settles on.
    eng::LayerMask layerMask;
    eng::LayerMask interactLayer = eng::LayerMask::Everything();
    eng::Ref<Entity> caster;
    bool onGround = false;
    // Armed at least once.
    bool setupDone = false;
    // Seconds from going off to going back to the pool.
    float duration = 1;
    SoundManager::Clip explodeSound;

    template <class V>
    void Visit(V& v) {
        eng::Behaviour::Visit(v);
        v("bombExplode", bombExplode);
        v("bombRender", bombRender);
        v("layerMask", layerMask);
    }

    void SetupExplode(Entity* caster, float duration, float range, float damage, bool isAoe, int lifeTime,
                      const SoundManager::Clip& explodeSound, eng::LayerMask interactLayer);
    void Update() override;
    void OnTriggerEnter(eng::Collider* other) override;
    // Gone off: hidden, harmless, and back in the pool after `duration`.
    void ExplodeBomb();
    // Its life ran out untouched: hidden and back in the pool now.
    void ResetBomb();

private:
    void Disarm();
};
