// The cutlass's consecutive slashes: a slash into the cone ahead every
// durationBetweenTurn from the release, each with the full damage.
#pragma once

#include "game/skills/TurnSkill.h"

class ConsecutiveSlashesSkill : public TurnSkill {
    ENG_TYPE(ConsecutiveSlashesSkill, TurnSkill)
public:
    // Full opening of the cone, in degrees.
    float affectedAngle = 180;

    template <class V>
    void Visit(V& v) {
        TurnSkill::Visit(v);
        v("affectedAngle", affectedAngle);
    }

    // Every collider in the cone within cast range takes the full percentDamage.
    void ApplyDamage() override;
};
