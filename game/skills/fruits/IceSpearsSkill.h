// The ice power's spear: a frost glow hovers behind the caster's head for the
// rest of the cast while a spear flies straight from the right hand to where
// the target stood at the release, blasting there.
#pragma once

#include <cstdint>

#include "engine/core/GameObject.h"
#include "game/skills/DamageSkill.h"

class IceSpearsSkill : public DamageSkill {
    ENG_TYPE(IceSpearsSkill, DamageSkill)
public:
    eng::Ref<eng::GameObject> castingEffectTemplate;
    eng::Ref<eng::GameObject> chasingSkillTemplate;
    float speed = 20;
    // Seconds the spear stays after it lands.
    float explodeLifeTime = 1;
    bool isAoe = true;
    bool targetToBody = true;
    // Not read: the spear is one shot.
    int32_t releaseDamageCount = 1;
    float explodeRange = 1.5f;

    template <class V>
    void Visit(V& v) {
        DamageSkill::Visit(v);
        v("castingEffectTemplate", castingEffectTemplate);
        v("chasingSkillTemplate", chasingSkillTemplate);
        v("speed", speed);
        v("explodeLifeTime", explodeLifeTime);
        v("isAoe", isAoe);
        v("targetToBody", targetToBody);
        v("releaseDamageCount", releaseDamageCount);
        v("explodeRange", explodeRange);
    }

    // Without a target only the glow shows: no spear flies.
    void StartReleaseDamage() override;
};
