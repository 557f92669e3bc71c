// Dragon Breath's normal attack: a cone strike without slash effects; each
// fighter ahead is hit once (by its body collider) and may take a status
// effect.
#pragma once

#include "game/entities/StatusEffectData.h"
#include "game/skills/AOESkill.h"

class DragonAutoAttack : public AOESkill {
    ENG_TYPE(DragonAutoAttack, AOESkill)
public:
    // Optional; put on each victim.
    eng::Ref<StatusEffectData> statusEffect;

    template <class V>
    void Visit(V& v) {
        AOESkill::Visit(v);
        v("statusEffect", statusEffect);
    }

    // No cast sound, no effect at the caster.
    void StartReleaseDamage() override;
};
