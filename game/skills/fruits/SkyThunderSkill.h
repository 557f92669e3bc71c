// The rumble power's sky thunder: `bombCount` lightning strikes fall at
// random over the square of the cast range round the caster, lighting one
// after another over `lightDelay` seconds, each blasting `explodeDelay` later
// with an even share of the skill's damage (SkyThunderObject). A count below
// 1 is refused when the skill loads.
#pragma once

#include <cstdint>

#include "engine/core/GameObject.h"
#include "game/skills/DamageSkill.h"

class SkyThunderSkill : public DamageSkill {
    ENG_TYPE(SkyThunderSkill, DamageSkill)
public:
    eng::Ref<eng::GameObject> skyThunderTemplate;
    float explodeRange = 1.5f;
    // Seconds a strike stays after its blast.
    float effectDuration = 1;
    float lightDelay = 1;
    float explodeDelay = 0.3f;
    int32_t bombCount = 5;

    template <class V>
    void Visit(V& v) {
        DamageSkill::Visit(v);
        v("skyThunderTemplate", skyThunderTemplate);
        v("explodeRange", explodeRange);
        v("effectDuration", effectDuration);
        v("lightDelay", lightDelay);
        v("explodeDelay", explodeDelay);
        v("bombCount", bombCount);
    }
    void OnFieldsRead();

    void StartReleaseDamage() override;
};
