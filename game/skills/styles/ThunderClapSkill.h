// Superhuman's thunder clap: wind gathers round the caster until the
// release, then a clap strikes every fighter within cast range once (by its
// body collider) and its smoke stays until the cast ends.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/pool/SpawnHandle.h"
#include "game/skills/DamageSkill.h"

class ThunderClapSkill : public DamageSkill {
    ENG_TYPE(ThunderClapSkill, DamageSkill)
public:
    eng::Ref<eng::GameObject> windEffectTemplate;
    eng::Ref<eng::GameObject> smokeEffectTemplate;
    eng::SpawnHandle windEffect;
    eng::SpawnHandle smokeEffect;

    template <class V>
    void Visit(V& v) {
        DamageSkill::Visit(v);
        v("windEffectTemplate", windEffectTemplate);
        v("smokeEffectTemplate", smokeEffectTemplate);
    }

    void OnCastingStarted() override;
    void StartReleaseDamage() override;
    void OnFinishCast() override;
    void OnCancelCast(bool noCooldown) override;

private:
    void ReturnEffects();
};
