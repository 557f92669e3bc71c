// The rumble power's thunder dragon: a bolt from the left hand, with a flash
// of lightning at the hand as it leaves.
#pragma once

#include "engine/core/GameObject.h"
#include "game/skills/payloads/ChasingSkill.h"

class RumbleDragonSkill : public ChasingSkill {
    ENG_TYPE(RumbleDragonSkill, ChasingSkill)
public:
    // Optional; at the hand, turned as the caster, for 1.5 s.
    eng::Ref<eng::GameObject> castEffect;

    template <class V>
    void Visit(V& v) {
        ChasingSkill::Visit(v);
        v("castEffect", castEffect);
    }

    void StartReleaseDamage() override;
};
