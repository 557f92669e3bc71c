// The chop power's tornado: a spinning column set down two units ahead of the
// caster that travels on along the caster's facing, ticking on what it
// passes. Its spin and travel end when the column goes back to the pool.
#pragma once

#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/tween/TweenHandle.h"
#include "game/skills/DamageSkill.h"

class ChopTornado : public DamageSkill {
    ENG_TYPE(ChopTornado, DamageSkill)
public:
    int32_t releaseDamageCount = 4;
    // The column (a TornadoSkillObject); its first child spins.
    eng::Ref<eng::GameObject> fireColumnTemplate;
    float releaseDamageRange = 2;
    bool isAoe = true;
    float tornadoLifeTime = 3.25f;
    float tornadoMoveDistance = 8;
    float tornadoMoveSpeed = 4;
    eng::TweenHandle rotateTween;
    eng::TweenHandle moveTween;

    template <class V>
    void Visit(V& v) {
        DamageSkill::Visit(v);
        v("releaseDamageCount", releaseDamageCount);
        v("fireColumnTemplate", fireColumnTemplate);
        v("releaseDamageRange", releaseDamageRange);
        v("isAoe", isAoe);
        v("tornadoLifeTime", tornadoLifeTime);
        v("tornadoMoveDistance", tornadoMoveDistance);
        v("tornadoMoveSpeed", tornadoMoveSpeed);
    }

    void StartReleaseDamage() override;
};
