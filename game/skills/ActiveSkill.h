// A channelled skill: it drains its mana cost at once and then every
// manaReduceRate seconds while it runs, locks the weapon's other skills, and
// starts its cooldown when it ends, whether it ran out, was cancelled or
// reached its cast time.
#pragma once

#include "game/skills/BaseSkill.h"

class ActiveSkill : public BaseSkill {
    ENG_TYPE(ActiveSkill, BaseSkill)
public:
    float manaReduceRate = 1;
    // Frame-clock second after which the next drain falls; kept from the last cast.
    double nextReduceManaTime = 0;

    template <class V>
    void Visit(V& v) {
        BaseSkill::Visit(v);
        v("manaReduceRate", manaReduceRate);
    }

    // The reduced coolDown, without castTime: it counts from the end of the cast.
    float Cooldown() override;
    void OnCastingStarted() override;
    void OnUpdateCasting() override;
    void OnFinishCast() override;
    void OnCancelCast(bool noCooldown) override;

private:
    void EndActivity(bool startCooldown);
};
