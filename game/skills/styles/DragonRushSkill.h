// Dragon Breath's rush: the caster dashes at its target, stopping
// attackRange short, and strikes the half-circle ahead; castTime x 0.5 after
// the first dash ends it turns to the target again, dashes a second time
// ("Skill1_2" on) and strikes again releaseDamageTime later. Each strike
// carries half the damage. A cancel stops whatever of the rush is still to
// come and lowers "Skill1_2".
#pragma once

#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/tween/TweenHandle.h"
#include "game/services/SoundManager.h"
#include "game/skills/DamageSkill.h"

class DragonRushSkill : public DamageSkill {
    ENG_TYPE(DragonRushSkill, DamageSkill)
public:
    // Optional; follows the caster through each dash.
    eng::Ref<eng::GameObject> trailTemplate;
    // Optional; at the right hand at each strike.
    eng::Ref<eng::GameObject> attackEffectTemplate;
    // Units per second.
    float moveSpeed = 15;
    // How far short of the aim point each dash stops, and each strike's radius.
    float attackRange = 3;
    SoundManager::Clip dashClip;
    // The dash under way, and the timed step still to come.
    eng::TweenHandle moveTween;
    eng::TweenHandle nextStep;

    template <class V>
    void Visit(V& v) {
        DamageSkill::Visit(v);
        v("trailTemplate", trailTemplate);
        v("attackEffectTemplate", attackEffectTemplate);
        v("moveSpeed", moveSpeed);
        v("attackRange", attackRange);
        v("dashClip", dashClip);
    }

    // Aims, then the first dash.
    void OnCastingStarted() override;
    // Only the cast sound: the strikes follow the dashes.
    void StartReleaseDamage() override;
    void OnFinishCast() override;
    void OnCancelCast(bool noCooldown) override;

    void DashToTarget();
    void DashToTargetSecondPhase();
    // One strike: half the damage to each collider within attackRange in the half-circle ahead.
    void SendDamage();

private:
    // The trail and the dash sound, then the dash along `direction`, stopping
    // attackRange short.
    void Dash(bool thenStrike);
    void SetSecondPhase(bool on);
};
