// The smoke power's smoke blast: a smoke shot from the hand through
// everything ahead, each victim taking the skill's whole damage with the
// skill's impact sound; it is gone as its flight ends.
#pragma once

#include "game/skills/payloads/SmokeShotSkill.h"

class SmokeBlastSkill : public SmokeShotSkill {
    ENG_TYPE(SmokeBlastSkill, SmokeShotSkill)
public:
    template <class V>
    void Visit(V& v) {
        SmokeShotSkill::Visit(v);
    }

protected:
    SmokeProjectile::Launch Shot() const override { return {percentDamage(), true, impactAudio}; }
};
