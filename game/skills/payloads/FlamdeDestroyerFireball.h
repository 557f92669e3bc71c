// The fireball a flame destroyer raises and hurls: its look while it flies
// (`castEffect`), and where it lands the burning patch of its
// FlameDestroyerExplosion; it goes back to the pool `explodeDuration` after
// the landing.
#pragma once

#include "engine/anim/ParticleSystem.h"
#include "engine/core/Component.h"
#include "game/skills/payloads/FlameDestroyerExplosion.h"

class FlamdeDestroyerFireball : public eng::Behaviour {
    ENG_TYPE(FlamdeDestroyerFireball, eng::Behaviour)
public:
    // Seconds from the landing to the return; the patch burns as long.
    float explodeDuration = 1;
    eng::Ref<eng::ParticleSystem> castEffect;
    eng::Ref<FlameDestroyerExplosion> explode;

    template <class V>
    void Visit(V& v) {
        eng::Behaviour::Visit(v);
        v("explodeDuration", explodeDuration);
        v("castEffect", castEffect);
        v("explode", explode);
    }

    void ShowCastEffect();
    // The landing: the ball goes out, the patch starts burning.
    void ShowImpactEffect();
    void DestroySelf();
};
