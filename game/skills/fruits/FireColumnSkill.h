// The flame power's pillar of fire: one damage column two units ahead of the
// caster, the skill's damage split evenly over its ticks.
#pragma once

#include <cstdint>

#include "engine/core/GameObject.h"
#include "game/skills/DamageSkill.h"

class FireColumnSkill : public DamageSkill {
    ENG_TYPE(FireColumnSkill, DamageSkill)
public:
    // Seconds the column stands; above 0.25.
    float lifeTime = 3.25f;
    // Ticks over that life; at least 1.
    int32_t releaseDamageCount = 3;
    eng::Ref<eng::GameObject> fireColumnTemplate;
    float releaseDamageRange = 2;
    bool isAoe = true;

    template <class V>
    void Visit(V& v) {
        DamageSkill::Visit(v);
        v("lifeTime", lifeTime);
        v("releaseDamageCount", releaseDamageCount);
        v("fireColumnTemplate", fireColumnTemplate);
        v("releaseDamageRange", releaseDamageRange);
        v("isAoe", isAoe);
    }
    // A life or tick count out of bounds is logged, naming the resource and
    // the field; such a skill places nothing.
    void OnFieldsRead();

    void StartReleaseDamage() override;
};
