// The bomb power's mines: at the release, bombCount mines fall at random
// spots of the square around the weapon, each carrying an equal share of the
// skill's damage; they outlive the cast until stepped on or their life ends.
#pragma once

#include "engine/core/GameObject.h"
#include "game/skills/DamageSkill.h"

class LandMinesSkill : public DamageSkill {
    ENG_TYPE(LandMinesSkill, DamageSkill)
public:
    // Carries a LandMineBomb.
    eng::Ref<eng::GameObject> landMineBombTemplate;
    // Half the side of the square the mines fall in.
    float range = 3;
    float explodeRange = 2;
    // Seconds an exploded mine stays before it goes back to the pool.
    float explodeDuration = 1.5f;
    bool isExplodeAoe = true;
    int32_t bombCount = 4;
    // Seconds an untouched mine lies armed.
    int32_t lifeTime = 10;

    template <class V>
    void Visit(V& v) {
        DamageSkill::Visit(v);
        v("landMineBombTemplate", landMineBombTemplate);
        v("range", range);
        v("explodeRange", explodeRange);
        v("explodeDuration", explodeDuration);
        v("isExplodeAoe", isExplodeAoe);
        v("bombCount", bombCount);
        v("lifeTime", lifeTime);
    }

    void StartReleaseDamage() override;
};
