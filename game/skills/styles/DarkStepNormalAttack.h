// Dark Step's normal attack: a kick that flares at the caster and burns. Every
// collider in the cone counts (a fighter with two is hit twice), and so does
// a fighter standing on the caster's spot, whatever its direction.
#pragma once

#include "game/entities/StatusEffectData.h"
#include "game/skills/swords/SwordNormalAttack.h"

class DarkStepNormalAttack : public SwordNormalAttack {
    ENG_TYPE(DarkStepNormalAttack, SwordNormalAttack)
public:
    // Put on each victim with every hit.
    eng::Ref<StatusEffectData> burnData;

    template <class V>
    void Visit(V& v) {
        SwordNormalAttack::Visit(v);
        v("burnData", burnData);
    }

    void StartReleaseDamage() override;
};
