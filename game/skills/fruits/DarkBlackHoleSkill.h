// The dark power's black hole: a swirling hole that rides on its caster for
// `lifeTime` seconds and ticks every `releaseDamagePerTime` seconds from its
// first frame, each tick a share of the skill's damage to every foe near it.
// A life under a second (the share would divide by zero) or a tick interval
// that is not positive is refused when the skill loads; such a skill opens
// no hole.
#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "game/skills/DamageSkill.h"

class DarkBlackHoleSkill : public DamageSkill {
    ENG_TYPE(DarkBlackHoleSkill, DamageSkill)
public:
    eng::Ref<eng::GameObject> explodeEffectTemplate;
    float lifeTime = 3.5f;
    float releaseDamagePerTime = 0.5f;
    eng::Ref<eng::GameObject> castEffectTemplate;

    template <class V>
    void Visit(V& v) {
        DamageSkill::Visit(v);
        v("explodeEffectTemplate", explodeEffectTemplate);
        v("lifeTime", lifeTime);
        v("releaseDamagePerTime", releaseDamagePerTime);
        v("castEffectTemplate", castEffectTemplate);
    }
    void OnFieldsRead();

    void OnCastingStarted() override;
    void StartReleaseDamage() override;

    // What is wrong with a life and a tick interval; empty when they are fine.
    static std::string Fault(float lifeTime, float releaseDamagePerTime);
};
