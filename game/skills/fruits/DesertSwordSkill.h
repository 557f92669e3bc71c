// The sand power's desert sword: a wave of sand whose reach grows from the
// caster out to the cast range over `effectTime`, sweeping the cone of
// `affectedAngle` ahead of it; each fighter whose body it reaches is hit once
// a wave with the skill's whole damage. The wave goes with the caster and
// grows every frame, whether a cast runs or not, until it reaches its range.
#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "game/skills/DamageSkill.h"

class DesertSwordSkill : public DamageSkill {
    ENG_TYPE(DesertSwordSkill, DamageSkill)
public:
    // The wave's look, two units ahead of the caster, for `lifeTime`.
    eng::Ref<eng::GameObject> effect;
    float lifeTime = 1;
    // Fighters hit by the current wave.
    std::vector<eng::Ref<Entity>> triggerEntities;
    // Seconds for the reach to grow to the cast range.
    float effectTime = 0.5f;
    // Full opening of the cone, degrees.
    float affectedAngle = 90;
    // The wave's reach now.
    float range = 0;
    // A wave is live.
    bool castSkill = false;

    template <class V>
    void Visit(V& v) {
        DamageSkill::Visit(v);
        v("effect", effect);
        v("lifeTime", lifeTime);
        v("effectTime", effectTime);
        v("affectedAngle", affectedAngle);
    }

    void StartReleaseDamage() override;
    void Update() override;
};
