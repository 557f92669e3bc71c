// The dark sword's smoke barrage: a smoke shot from the hand through
// everything ahead, each victim taking half of the skill's damage.
#pragma once

#include "game/skills/payloads/SmokeShotSkill.h"

class SmokeBarrageSkill : public SmokeShotSkill {
    ENG_TYPE(SmokeBarrageSkill, SmokeShotSkill)
public:
    template <class V>
    void Visit(V& v) {
        SmokeShotSkill::Visit(v);
    }

protected:
    SmokeProjectile::Launch Shot() const override { return {percentDamage() * 0.5f, false, nullptr}; }
};
