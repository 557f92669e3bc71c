// Water Kung Fu's heavy punch: a dash that stops attackRange short of the
// target (or of the point a cast range ahead), then at the release a blow on
// the half-circle in front within attackRange.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/pool/SpawnHandle.h"
#include "engine/tween/TweenHandle.h"
#include "game/skills/DamageSkill.h"

class HeavyWaterPunchSkill : public DamageSkill {
    ENG_TYPE(HeavyWaterPunchSkill, DamageSkill)
public:
    // Follows the caster during the dash.
    eng::Ref<eng::GameObject> trailTemplate;
    eng::Ref<eng::GameObject> attackEffectTemplate;
    // Units per second.
    float moveSpeed = 14;
    // How far short of the aim the dash stops, and the reach of the blow.
    float attackRange = 1.5f;
    eng::SpawnHandle trailEffect;
    eng::TweenHandle dashTween;

    template <class V>
    void Visit(V& v) {
        DamageSkill::Visit(v);
        v("trailTemplate", trailTemplate);
        v("attackEffectTemplate", attackEffectTemplate);
        v("moveSpeed", moveSpeed);
        v("attackRange", attackRange);
    }

    void OnCastingStarted() override;
    void StartReleaseDamage() override;
    // Takes the trail back when a blocked dash left it on the caster.
    void OnFinishCast() override;
    void OnCancelCast(bool noCooldown) override;
};
