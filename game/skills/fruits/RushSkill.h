// The rubber power's rush: a flurry on the target locked at the release,
// stunned for the whole cast, hit releaseDamageCount times at an even rhythm
// (the last a quarter second before the cast ends) while both sides live.
#pragma once

#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/pool/SpawnHandle.h"
#include "game/skills/DamageSkill.h"

class RushSkill : public DamageSkill {
    ENG_TYPE(RushSkill, DamageSkill)
public:
    // At the right hand for the cast.
    eng::Ref<eng::GameObject> attackEffect;
    eng::SpawnHandle newAttackEffect;
    // On the target at each tick, for hitEffectTime.
    eng::Ref<eng::GameObject> hitEffect;
    int32_t releaseDamageCount = 5;
    float hitEffectTime = 0.4f;
    eng::Ref<Entity> currentTarget;
    // Frame-clock second of the next tick.
    double nextAttackTime = 0;
    float durationBetweenTurn = 0;
    // Ticks dealt in this cast: the driver still steps the cast in the frame
    // it ends, when one more tick would fall due.
    int32_t ticksDealt = 0;

    template <class V>
    void Visit(V& v) {
        DamageSkill::Visit(v);
        v("attackEffect", attackEffect);
        v("hitEffect", hitEffect);
        v("releaseDamageCount", releaseDamageCount);
        v("hitEffectTime", hitEffectTime);
    }

    void OnCastingStarted() override;
    void StartReleaseDamage() override;
    void OnUpdateCasting() override;
    void OnCancelCast(bool noCooldown) override;
    // One tick of the flurry; a dead target or caster ends the flurry.
    void ReleaseDamage();
};
