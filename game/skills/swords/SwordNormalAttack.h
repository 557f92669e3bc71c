// The cone-shaped melee normal attack: up to two slash effects when the swing
// starts and, at the release, every attackable fighter ahead within cast range
// is hit once (by its body collider), each with the impact sound and a hit
// effect on its side facing the caster. An interrupted swing loses its slash
// at once. The ice, light and dark powers' normal attacks and three fighting
// styles' build on it.
#pragma once

#include "engine/pool/SpawnHandle.h"
#include "game/skills/AOESkill.h"

class SwordNormalAttack : public AOESkill {
    ENG_TYPE(SwordNormalAttack, AOESkill)
public:
    eng::Ref<eng::GameObject> slashEffect1Template;
    eng::Ref<eng::GameObject> slashEffect2Template;
    // The slash effects of the swing under way; only its cancel reads them.
    eng::SpawnHandle slashEffect1;
    eng::SpawnHandle slashEffect2;

    template <class V>
    void Visit(V& v) {
        AOESkill::Visit(v);
        v("slashEffect1Template", slashEffect1Template);
        v("slashEffect2Template", slashEffect2Template);
    }

    void OnCastingStarted() override;
    // The cone hit; no cast sound.
    void StartReleaseDamage() override;
    void OnFinishCast() override;
    void OnCancelCast(bool noCooldown) override;

private:
    void ForgetSlashes();
};
