// The sand power's heavy sand: a weight of sand where the caster stands that
// hurts round it in `releaseDamageCount` ticks over `explodeDuration`, each a
// share of the skill's damage (HeavySandExplode). A tick count below 1 or a
// time that is not positive is refused when the skill loads.
#pragma once

#include <cstdint>

#include "engine/core/GameObject.h"
#include "game/skills/DamageSkill.h"

class HeavySandSkill : public DamageSkill {
    ENG_TYPE(HeavySandSkill, DamageSkill)
public:
    eng::Ref<eng::GameObject> explode;
    bool isAoe = true;
    float explodeDuration = 2;
    int32_t releaseDamageCount = 4;

    template <class V>
    void Visit(V& v) {
        DamageSkill::Visit(v);
        v("explode", explode);
        v("isAoe", isAoe);
        v("explodeDuration", explodeDuration);
        v("releaseDamageCount", releaseDamageCount);
    }
    void OnFieldsRead();

    void StartReleaseDamage() override;
};
