// Water Kung Fu's heavy punch: a dash that stops attackRange short of the
// target (or of the point a cast range ahead), then at the release a blow on
// the half-circle in front within attackRange.
#pragma once

#include "game/skills/DashInSkill.h"

class HeavyWaterPunchSkill : public DashInSkill {
    ENG_TYPE(HeavyWaterPunchSkill, DashInSkill)
public:
    template <class V>
    void Visit(V& v) {
        DashInSkill::Visit(v);
    }

    void StartReleaseDamage() override;
};
