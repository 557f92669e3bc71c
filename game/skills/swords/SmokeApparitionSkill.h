// The dark sword's smoke apparition: the caster dashes up to attackRange short
// of its target (or of the point a cast range ahead), and from the release a
// flurry of releaseDamageCount hits falls on the target, evenly over the cast
// time. Each hit re-reads the caster's target and skips a dead one; hits
// already scheduled still land after a cancel.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/pool/SpawnHandle.h"
#include "engine/tween/TweenHandle.h"
#include "game/skills/DamageSkill.h"

class SmokeApparitionSkill : public DamageSkill {
    ENG_TYPE(SmokeApparitionSkill, DamageSkill)
public:
    // Played at the target at each hit, for hitEffectTime seconds.
    eng::Ref<eng::GameObject> hitEffect;
    int releaseDamageCount = 4;
    float hitEffectTime = 0.6f;
    // Follows the caster during the dash.
    eng::Ref<eng::GameObject> trailTemplate;
    eng::Ref<eng::GameObject> attackEffectTemplate;
    // Units per second.
    float moveSpeed = 14;
    float attackRange = 1.5f;
    eng::TweenHandle moving;
    eng::SpawnHandle trailEffect;

    template <class V>
    void Visit(V& v) {
        DamageSkill::Visit(v);
        v("hitEffect", hitEffect);
        v("releaseDamageCount", releaseDamageCount);
        v("hitEffectTime", hitEffectTime);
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
    // One hit of the flurry on the caster's target.
    void ReleaseDamage();
};
