// The rubber power's cannon punch: at the release both fists wind back behind
// the hands, punch forward and retract; each hit is worth half the damage and
// the hit list is renewed when the punch starts. Both fists go at the cast's
// finish or cancel, wherever they are.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/pool/SpawnHandle.h"
#include "game/data/GameEnums.h"
#include "game/skills/DamageSkill.h"

class CannonSkill : public DamageSkill {
    ENG_TYPE(CannonSkill, DamageSkill)
public:
    // The fist (a RubberSkillHand).
    eng::Ref<eng::GameObject> handTemplate;
    eng::SpawnHandle leftHandCating;
    eng::SpawnHandle rightHandCating;
    // Seconds of the wind-back.
    float holdTime = 0.25f;
    // Seconds of the punch, and again of the retraction.
    float punchTime = 0.15f;
    float punchRange = 5;
    // Seconds a hit effect stays on its victim.
    float explodeDuration = 0.5f;

    template <class V>
    void Visit(V& v) {
        DamageSkill::Visit(v);
        v("handTemplate", handTemplate);
        v("holdTime", holdTime);
        v("punchTime", punchTime);
        v("punchRange", punchRange);
        v("explodeDuration", explodeDuration);
    }

    void StartReleaseDamage() override;
    void OnFinishCast() override;
    void OnCancelCast(bool noCooldown) override;
    // Launches one fist from that hand.
    eng::SpawnHandle SpawnPunch(EquipmentPosition hand);

private:
    void RemoveFists();
};
