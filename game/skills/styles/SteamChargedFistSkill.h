// Water Kung Fu's steam-charged fist: one blow of steam that hits every
// collider in the box ahead of the caster at the release.
#pragma once

#include "engine/core/GameObject.h"
#include "game/skills/DamageSkill.h"

class SteamChargedFistSkill : public DamageSkill {
    ENG_TYPE(SteamChargedFistSkill, DamageSkill)
public:
    // Optional; at the caster for 1.5 s from the release.
    eng::Ref<eng::GameObject> effectTemplate;
    // Width of the hit box, in units.
    float damageWidth = 2;

    template <class V>
    void Visit(V& v) {
        DamageSkill::Visit(v);
        v("effectTemplate", effectTemplate);
        v("damageWidth", damageWidth);
    }

    void StartReleaseDamage() override;
};
