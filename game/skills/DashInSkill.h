// The dash in to strike: from the cast start the caster dashes over the ground
// to attackRange short of its target (or of the point a cast range ahead),
// with a trail following it that goes back when the dash completes, or at the
// cast's finish or cancel when the dash was stopped early. The water punch
// and the smoke apparition build on it with their own blows.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/pool/SpawnHandle.h"
#include "engine/tween/TweenHandle.h"
#include "game/skills/DamageSkill.h"

class DashInSkill : public DamageSkill {
    ENG_TYPE(DashInSkill, DamageSkill)
public:
    // Follows the caster during the dash.
    eng::Ref<eng::GameObject> trailTemplate;
    // Shown at the caster at the release, for 1.5 s.
    eng::Ref<eng::GameObject> attackEffectTemplate;
    // Units per second.
    float moveSpeed = 14;
    // How far short of the aim the dash stops.
    float attackRange = 1.5f;
    eng::TweenHandle moving;
    eng::SpawnHandle trailEffect;

    template <class V>
    void Visit(V& v) {
        DamageSkill::Visit(v);
        v("trailTemplate", trailTemplate);
        v("attackEffectTemplate", attackEffectTemplate);
        v("moveSpeed", moveSpeed);
        v("attackRange", attackRange);
    }

    void OnCastingStarted() override;
    void OnFinishCast() override;
    void OnCancelCast(bool noCooldown) override;

protected:
    // The release's own look: attackEffectTemplate at the caster.
    void ShowAttackEffect();
};
