// The Leopard fruit's afterimage assault: at the release the caster appears
// 4 units above its target, hangs there a quarter second, drops onto it and
// blasts everyone around where it lands. A release always ends in the landing.
#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/tween/TweenHandle.h"
#include "game/skills/DamageSkill.h"

class LeopardAfterimageAssaultSkill : public DamageSkill {
    ENG_TYPE(LeopardAfterimageAssaultSkill, DamageSkill)
public:
    eng::Ref<eng::GameObject> castEffect;
    eng::Ref<eng::GameObject> explodeEffect;
    float explodeRange = 3;
    // Hit by this cast.
    std::vector<eng::Ref<Entity>> triggerEntities;

    template <class V>
    void Visit(V& v) {
        DamageSkill::Visit(v);
        v("castEffect", castEffect);
        v("explodeEffect", explodeEffect);
        v("explodeRange", explodeRange);
    }

    void OnCastingStarted() override;
    void StartReleaseDamage() override;

private:
    void Drop(const eng::Ref<Entity>& target, float fallbackHeight);
    void Land(const eng::Ref<Entity>& target);

    eng::TweenHandle rise;
    eng::TweenHandle drop;
};
