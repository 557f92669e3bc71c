// The Buddha power's normal attack: two (numOfAttackTurn) strikes in a cone
// ahead, the first at the release time, the last a quarter second before the
// cast ends, each with an equal share of the damage. A fighter on the
// caster's spot is struck whatever its bearing.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/pool/SpawnHandle.h"
#include "game/skills/DamageSkill.h"

class BuddhaNormalAttack : public DamageSkill {
    ENG_TYPE(BuddhaNormalAttack, DamageSkill)
public:
    // Optional; at the caster from the release for 0.75 s.
    eng::Ref<eng::GameObject> effectTemplate;
    // Full opening of the cone, in degrees.
    float affectedAngle = 120;
    int32_t numOfAttackTurn = 2;
    int32_t attackedTurn = 0;
    float durationBetweenTurn = 0;
    // Frame-clock seconds.
    double nextAttackTime = 0;
    float lastAttackTime = 0;
    double startCastTime = 0;
    eng::SpawnHandle effect;

    template <class V>
    void Visit(V& v) {
        DamageSkill::Visit(v);
        v("effectTemplate", effectTemplate);
        v("affectedAngle", affectedAngle);
        v("numOfAttackTurn", numOfAttackTurn);
    }

    void OnCastingStarted() override;
    void OnUpdateCasting() override;
    void StartReleaseDamage() override;
    void OnCancelCast(bool noCooldown) override;
    // One strike.
    void ApplyDamage();
};
