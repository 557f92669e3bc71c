// The Buddha power's impact: a glow gathers in the right hand from the cast
// start, then the release strikes everyone in the cone ahead at once.
#pragma once

#include "engine/pool/SpawnHandle.h"
#include "game/skills/AOESkill.h"

class BuddhaImpactSkill : public AOESkill {
    ENG_TYPE(BuddhaImpactSkill, AOESkill)
public:
    eng::Ref<eng::GameObject> onHandEffectTemplate;
    eng::SpawnHandle onHandEffect;

    template <class V>
    void Visit(V& v) {
        AOESkill::Visit(v);
        v("onHandEffectTemplate", onHandEffectTemplate);
    }

    void OnCastingStarted() override;
    void StartReleaseDamage() override;
    // The glow of a cast stopped before its release goes back too.
    void OnCancelCast(bool noCooldown) override;
};
