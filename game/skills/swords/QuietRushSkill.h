// The jitte's quiet rush: a flash of energy at the cast start, then at the
// release a dash through and past every enemy ahead over the full cast range,
// the pose held still for the whole dash; each enemy passed is struck once.
// The pose moves again however the dash ends (completed, blocked or cancelled).
#pragma once

#include "game/skills/DashThroughSkill.h"

class QuietRushSkill : public DashThroughSkill {
    ENG_TYPE(QuietRushSkill, DashThroughSkill)
public:
    // At the caster when the cast starts, for half a second.
    eng::Ref<eng::GameObject> energyEffectTemplate;
    // At each victim, for 0.75 s.
    eng::Ref<eng::GameObject> collideEffectTemplate;

    template <class V>
    void Visit(V& v) {
        DashThroughSkill::Visit(v);
        v("energyEffectTemplate", energyEffectTemplate);
        v("collideEffectTemplate", collideEffectTemplate);
    }

    void OnCastingStarted() override;
    void StartReleaseDamage() override;
    void OnCancelCast(bool noCooldown) override;

protected:
    void OnDashHit(Entity* victim) override;
};
