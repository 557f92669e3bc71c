// The skill kind that places one damage column (a TornadoSkillObject) at its
// release: on the caster's target, or its cast range ahead without one,
// splitting the skill's damage evenly over the column's ticks. The sand
// tornado and the sky cyclone are this skill with their own look; the sky
// beam places its column where its beam lands.
#pragma once

#include <cstdint>

#include "engine/core/GameObject.h"
#include "game/skills/DamageSkill.h"
#include "game/skills/payloads/TornadoSkillObject.h"

class DamageColumnSkill : public DamageSkill {
    ENG_TYPE(DamageColumnSkill, DamageSkill)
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
    // The column it places: its template and numbers.
    TornadoSkillObject::Column Numbers() const;
};
