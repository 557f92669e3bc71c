// The twin hooks' throw: a copy of the right-hand hook flies on a rope at the
// target (or a cast range ahead). The first enemies it passes are caught: hit,
// taken as the caster's target, and the caster is pulled to them along the
// rope; a fixed time after the pull ends a second, stunning hit lands on each.
// A hook that catches nothing flies back to the hand. The pose holds still
// while the hook is out.
#pragma once

#include "engine/anim/LineRenderer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/pool/SpawnHandle.h"
#include "engine/tween/TweenHandle.h"
#include "game/skills/DamageSkill.h"

class TwinHooksSkill : public DamageSkill {
    ENG_TYPE(TwinHooksSkill, DamageSkill)
public:
    // At the right hand when the hook is thrown, for 1.5 s.
    eng::Ref<eng::GameObject> castEffect;
    // At the victim at the second hit, for 1.5 s.
    eng::Ref<eng::GameObject> stunEffect;
    // The rope between the flying hook and the right hand (world points).
    eng::Ref<eng::LineRenderer> rightLine;
    // The hook that is thrown.
    eng::Ref<eng::GameObject> currentWeapon;
    // Units per second: it times the throw, the return and the pull.
    float speed = 20;
    // Seconds the second hit stuns for.
    float stunTime = 1.5f;
    // Seconds from the end of the pull to the second hit.
    float releaseDamageStunPhaseTime = 0.25f;
    // Catch radius around the flying hook.
    float hookRange = 1.2f;
    SoundManager::Clip damagePhase2Audio;
    // The thrown copy while it is out.
    eng::SpawnHandle newWeaponClone;
    // The hook in the right hand (the hand's first child), hidden while its copy flies.
    eng::Ref<eng::GameObject> currentHook;
    // The pull of the caster.
    eng::TweenHandle moving;
    // The throw, or the hook's way back.
    eng::TweenHandle hookTween;

    template <class V>
    void Visit(V& v) {
        DamageSkill::Visit(v);
        v("castEffect", castEffect);
        v("stunEffect", stunEffect);
        v("rightLine", rightLine);
        v("currentWeapon", currentWeapon);
        v("speed", speed);
        v("stunTime", stunTime);
        v("releaseDamageStunPhaseTime", releaseDamageStunPhaseTime);
        v("hookRange", hookRange);
        v("damagePhase2Audio", damagePhase2Audio);
    }

    void OnCastingStarted() override;
    void StartReleaseDamage() override;
    // Ends the throw: the hook is back in the hand, nothing more is caught or
    // pulled; a second hit already waiting still lands.
    void OnCancelCast(bool noCooldown) override;
    // Waits `delay` seconds of game time, then stuns `target` with the second hit.
    eng::Routine ReleaseDamage2thPhase(float delay, Entity* target);

private:
    void CatchTest(float flight);
    void Pull(Entity* victim, float flight);
    void ComeBack(float flight);
    // The throw is over: hook in hand, rope gone, the pose moving.
    void HookHome();
    void EndThrow();
    eng::Transform* RightHand() const;
    glm::vec3 HandPoint() const;
    void DrawRope(const glm::vec3& hook);
    void SetPoseSpeed(float value);
};
