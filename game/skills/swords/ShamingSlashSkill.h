// The twin hooks' shaming slash: a moment into the cast a knife flies from the
// right hand to the target's centre; where it strikes, the caster vanishes in
// smoke and reappears attackRange behind the target, facing it. The blow lands
// at the release whatever the knife is doing, and the player then keeps the
// target. The target is the one the caster had when the cast started.
#pragma once

#include <limits>

#include "engine/core/GameObject.h"
#include "engine/pool/SpawnHandle.h"
#include "engine/tween/TweenHandle.h"
#include "game/skills/DamageSkill.h"

class ShamingSlashSkill : public DamageSkill {
    ENG_TYPE(ShamingSlashSkill, DamageSkill)
public:
    static constexpr double kNever = std::numeric_limits<double>::infinity();

    // The knife's speed, units per second.
    float speed = 24;
    // How far behind the target the caster reappears.
    float attackRange = 1.5f;
    eng::Ref<eng::GameObject> knifeTemplate;
    eng::Ref<eng::GameObject> smokeEffectTemplate;
    eng::Ref<eng::GameObject> attackEffectTemplate;
    // Seconds after the cast start.
    float startThrowKnifeTime = 0.15f;
    // Frame-clock second of the throw.
    double throwKnifeTimeEnd = kNever;
    eng::TweenHandle moveTween;
    eng::Ref<Entity> target;
    eng::SpawnHandle knife;

    template <class V>
    void Visit(V& v) {
        DamageSkill::Visit(v);
        v("speed", speed);
        v("attackRange", attackRange);
        v("knifeTemplate", knifeTemplate);
        v("smokeEffectTemplate", smokeEffectTemplate);
        v("attackEffectTemplate", attackEffectTemplate);
        v("startThrowKnifeTime", startThrowKnifeTime);
    }

    void OnCastingStarted() override;
    void OnUpdateCasting() override;
    void StartReleaseDamage() override;
    void OnFinishCast() override;
    void OnCancelCast(bool noCooldown) override;
    void ThrowKnife();
    void Teleport();

private:
    // A knife still flying stops and goes back; the caster stays where it is.
    void DropKnife();
};
