// The floating damage number: each time it is taken from the pool it jumps
// to a random point within 3 units, grows, turns from white to red, shrinks
// away and goes back to the pool. A loss of the player's own flies apart
// from those: red from the start, smaller, straight up over its head.
#pragma once

#include <cstdint>
#include <glm/vec4.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Serialize.h"
#include "engine/pool/Poolable.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/Label.h"

class TextDamage : public eng::Behaviour, public eng::Poolable {
    ENG_TYPE(TextDamage, eng::Behaviour)
public:
    eng::Ref<eng::Label> damageTxt;
    // Optional: a dark copy of the number just behind it, so it reads on any ground.
    eng::Ref<eng::Label> shadowTxt;

    template <class V>
    void Visit(V& v) {
        eng::Behaviour::Visit(v);
        v("damageTxt", damageTxt);
        v("shadowTxt", shadowTxt);
    }

    // "-{0}" with the damage.
    void SetDamage(int32_t damage);

    // Replaces the flight just started with the player's-loss one.
    void FlyAsPlayerLoss();

    void OnSpawned() override;
    void OnDespawned() override;

private:
    void KillTweens();
    // After 0.3 s, to `colour` over 0.5 s.
    void FadeTo(const glm::vec4& colour);
    // Scale to `peak`, then away, then back to the pool.
    void GrowAndGo(float peak);
    std::vector<eng::TweenHandle> tweens;
};
