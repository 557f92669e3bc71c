// The dual katana's whirlwind: two blades of wind from either side of the
// caster, the second going half as far.
#pragma once

#include "engine/core/GameObject.h"
#include "game/skills/DamageSkill.h"

class WhirlwindSkill : public DamageSkill {
    ENG_TYPE(WhirlwindSkill, DamageSkill)
public:
    eng::Ref<eng::GameObject> projectileTemplate;
    // Optional; at the caster for `lifeTime` seconds with each blade.
    eng::Ref<eng::GameObject> energyTemplate;
    float speed1 = 10;
    float speed2 = 10;
    float lifeTime = 1.5f;
    // How far to the side of the caster each blade starts.
    float offset = 0;

    template <class V>
    void Visit(V& v) {
        DamageSkill::Visit(v);
        v("projectileTemplate", projectileTemplate);
        v("energyTemplate", energyTemplate);
        v("speed1", speed1);
        v("speed2", speed2);
        v("lifeTime", lifeTime);
        v("offset", offset);
    }

    void StartReleaseDamage() override;
    // One blade from `offset` to the caster's right (left when negative).
    void SpawnProjectile(float range, float speed, float offset);
};
