// The skill kind of the smoke shots: at its release a SmokeProjectile from
// the caster's right hand through everything ahead over the cast range, with
// an energy effect at the hand. The smoke barrage and the smoke blast differ
// in what each shot deals and how long it lingers (Shot).
#pragma once

#include "engine/core/GameObject.h"
#include "game/skills/payloads/ProjectileSkill.h"
#include "game/skills/payloads/SmokeProjectile.h"

class SmokeShotSkill : public ProjectileSkill {
    ENG_TYPE(SmokeShotSkill, ProjectileSkill)
public:
    // A SmokeProjectile.
    eng::Ref<eng::GameObject> airSlashTemplate;
    // Optional; at the hand for 1.5 s.
    eng::Ref<eng::GameObject> energyEffectTemplate;

    template <class V>
    void Visit(V& v) {
        ProjectileSkill::Visit(v);
        v("airSlashTemplate", airSlashTemplate);
        v("energyEffectTemplate", energyEffectTemplate);
    }

    void StartReleaseDamage() override;

protected:
    // The whole fraction, the template's linger and sound.
    virtual SmokeProjectile::Launch Shot() const;
};
