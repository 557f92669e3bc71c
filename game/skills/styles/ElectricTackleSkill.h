// Electric's tackle: at the release a burst of energy where the caster sets
// off and sparks around it, then the dash through every enemy ahead, each
// struck with a flash.
#pragma once

#include "engine/pool/SpawnHandle.h"
#include "game/skills/DashThroughSkill.h"

class ElectricTackleSkill : public DashThroughSkill {
    ENG_TYPE(ElectricTackleSkill, DashThroughSkill)
public:
    // Follows the caster during the dash.
    eng::Ref<eng::GameObject> smokeTemplate;
    // Left at the starting point.
    eng::Ref<eng::GameObject> energyEffectTemplate;
    // At each victim, for 0.75 s.
    eng::Ref<eng::GameObject> collideEffectTemplate;
    eng::SpawnHandle energyEffect;
    eng::SpawnHandle smokeEffect;

    template <class V>
    void Visit(V& v) {
        DashThroughSkill::Visit(v);
        v("smokeTemplate", smokeTemplate);
        v("energyEffectTemplate", energyEffectTemplate);
        v("collideEffectTemplate", collideEffectTemplate);
    }

    void StartReleaseDamage() override;
    void OnFinishCast() override;
    void OnCancelCast(bool noCooldown) override;

protected:
    void OnDashHit(Entity* victim) override;

private:
    void ReturnEffects();
};
