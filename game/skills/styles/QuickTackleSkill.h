// Combat's quick tackle: a puff of dust where the caster sets off and a trail
// behind it, then at the release the dash through every enemy ahead.
#pragma once

#include "engine/pool/SpawnHandle.h"
#include "game/skills/DashThroughSkill.h"

class QuickTackleSkill : public DashThroughSkill {
    ENG_TYPE(QuickTackleSkill, DashThroughSkill)
public:
    // Follows the caster from the cast start until the dash ends.
    eng::Ref<eng::GameObject> trailTemplate;
    // At the starting point, for half a second.
    eng::Ref<eng::GameObject> smokeTemplate;
    eng::SpawnHandle trailEffect;

    template <class V>
    void Visit(V& v) {
        DashThroughSkill::Visit(v);
        v("trailTemplate", trailTemplate);
        v("smokeTemplate", smokeTemplate);
    }

    void OnCastingStarted() override;
    void StartReleaseDamage() override;
    void OnFinishCast() override;
    void OnCancelCast(bool noCooldown) override;
};
