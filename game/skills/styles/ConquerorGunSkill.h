// Superhuman's conqueror gun: a dash that stops at the first enemy ahead and
// takes it as the player's target, then one cone blow within attackRange at
// the release, whether or not the dash has found anyone yet. A dash that ends
// without contact cancels the cast.
#pragma once

#include "engine/pool/SpawnHandle.h"
#include "game/skills/styles/DashToContactSkill.h"

class ConquerorGunSkill : public DashToContactSkill {
    ENG_TYPE(ConquerorGunSkill, DashToContactSkill)
public:
    // Follows the caster during the dash.
    eng::Ref<eng::GameObject> trailEffectTemplate;
    eng::SpawnHandle trailEffect;

    template <class V>
    void Visit(V& v) {
        DashToContactSkill::Visit(v);
        v("trailEffectTemplate", trailEffectTemplate);
    }

    void OnCastingStarted() override;
    void StartReleaseDamage() override;
    void OnFinishCast() override;
    void OnCancelCast(bool noCooldown) override;

protected:
    void OnContact(Entity*) override {}
};
