// The jitte's proficient impale: a lunge to attackRange short of the target,
// then at the release one hit on the target taken at the cast start, wherever
// it stands by then.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/pool/SpawnHandle.h"
#include "engine/tween/TweenHandle.h"
#include "game/skills/DamageSkill.h"

class ProficientImpaleSkill : public DamageSkill {
    ENG_TYPE(ProficientImpaleSkill, DamageSkill)
public:
    // Units per second; the lunge lasts castRange / moveSpeed seconds.
    float moveSpeed = 12;
    // Follows the caster during the lunge.
    eng::Ref<eng::GameObject> effectTemplate;
    float attackRange = 1.5f;
    eng::SpawnHandle effect;
    eng::TweenHandle moveTween;
    eng::Ref<Entity> target;

    template <class V>
    void Visit(V& v) {
        DamageSkill::Visit(v);
        v("moveSpeed", moveSpeed);
        v("effectTemplate", effectTemplate);
        v("attackRange", attackRange);
    }

    void OnCastingStarted() override;
    void StartReleaseDamage() override;
    // Takes the lunge's effect back when the lunge did not complete.
    void OnFinishCast() override;
    void OnCancelCast(bool noCooldown) override;
};
