// The shark saw's execution: a whirl whose effect follows the caster and
// whose every hit rings; a cancel stops the spin at once.
#pragma once

#include "game/skills/swords/WhirlSkill.h"

class ExecutionSkill : public WhirlSkill {
    ENG_TYPE(ExecutionSkill, WhirlSkill)
public:
    ExecutionSkill() { numOfAttackTurn = 4; }

    template <class V>
    void Visit(V& v) {
        WhirlSkill::Visit(v);
    }

    void OnUpdateCasting() override;
    void ApplyDamage() override;
    void OnCancelCast(bool noCooldown) override;
};
