// The dark sword's smoke apparition: the caster dashes up to attackRange short
// of its target (or of the point a cast range ahead), and from the release a
// flurry of releaseDamageCount hits falls on the target, evenly over the cast
// time. Each hit re-reads the caster's target and skips a dead one; hits
// already scheduled still land after a cancel.
#pragma once

#include "engine/core/GameObject.h"
#include "game/skills/DashInSkill.h"

class SmokeApparitionSkill : public DashInSkill {
    ENG_TYPE(SmokeApparitionSkill, DashInSkill)
public:
    // Played at the target at each hit, for hitEffectTime seconds.
    eng::Ref<eng::GameObject> hitEffect;
    int releaseDamageCount = 4;
    float hitEffectTime = 0.6f;

    template <class V>
    void Visit(V& v) {
        DashInSkill::Visit(v);
        v("hitEffect", hitEffect);
        v("releaseDamageCount", releaseDamageCount);
        v("hitEffectTime", hitEffectTime);
    }

    void StartReleaseDamage() override;
    // One hit of the flurry on the caster's target.
    void ReleaseDamage();
};
