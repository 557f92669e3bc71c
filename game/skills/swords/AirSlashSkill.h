// The cutlass's air slash: a blade of air that flies the cast range straight
// ahead, speeding up, through walls and fighters, hurting each once.
#pragma once

#include "engine/core/GameObject.h"
#include "game/skills/payloads/ProjectileSkill.h"

class AirSlashSkill : public ProjectileSkill {
    ENG_TYPE(AirSlashSkill, ProjectileSkill)
public:
    eng::Ref<eng::GameObject> airSlashTemplate;
    // Optional; at the weapon for 1.5 s.
    eng::Ref<eng::GameObject> energyEffectTemplate;

    template <class V>
    void Visit(V& v) {
        ProjectileSkill::Visit(v);
        v("airSlashTemplate", airSlashTemplate);
        v("energyEffectTemplate", energyEffectTemplate);
    }

    void StartReleaseDamage() override;
};
