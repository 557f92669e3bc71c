// Dark Step's break dance: a spinning kick all around the caster that deals
// the full damage and burns at every turn, from the release to three
// quarters of a second before the end.
#pragma once

#include "game/entities/StatusEffectData.h"
#include "game/skills/TurnSkill.h"

class BreakDanceSkill : public TurnSkill {
    ENG_TYPE(BreakDanceSkill, TurnSkill)
public:
    // Put on each victim at every turn.
    eng::Ref<StatusEffectData> burnData;

    template <class V>
    void Visit(V& v) {
        TurnSkill::Visit(v);
        v("burnData", burnData);
    }

    void OnCastingStarted() override;
    // The cast sound and the spin effect for 0.75 s.
    void StartReleaseDamage() override;
    // The spin effect stays its 0.75 s.
    void OnFinishCast() override;
    // Every attackable fighter's collider within cast range takes the full
    // percentDamage and the burn.
    void ApplyDamage() override;
};
