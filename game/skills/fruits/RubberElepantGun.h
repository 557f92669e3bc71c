// The rubber power's elephant gun: a giant fist brought down on everything
// around the weapon. A cast effect at the start, the punch effect shortly
// before the release (on real time), and at the release one blast of radius
// castRange centred one unit above the weapon, each enemy hit once.
#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "game/skills/DamageSkill.h"

class RubberElepantGun : public DamageSkill {
    ENG_TYPE(RubberElepantGun, DamageSkill)
public:
    eng::Ref<eng::GameObject> punchTemplate;
    eng::Ref<eng::GameObject> castEffectTemplate;
    eng::Ref<eng::GameObject> explodeTemplate;
    // Fighters hit by the current blast.
    std::vector<eng::Ref<Entity>> triggerEntities;

    template <class V>
    void Visit(V& v) {
        DamageSkill::Visit(v);
        v("punchTemplate", punchTemplate);
        v("castEffectTemplate", castEffectTemplate);
        v("explodeTemplate", explodeTemplate);
    }

    void OnCastingStarted() override;
    void StartReleaseDamage() override;
    void OnExplode();
};
