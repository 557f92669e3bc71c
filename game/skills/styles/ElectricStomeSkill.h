// Electric's stomp: the caster springs straight up, swoops down onto its
// target (or the point a cast range ahead) and blasts everything around it at
// the release. The jump, once begun, always plays out: a cancel only takes
// the effects back.
#pragma once

#include <glm/vec3.hpp>

#include "engine/core/GameObject.h"
#include "engine/pool/SpawnHandle.h"
#include "engine/tween/TweenHandle.h"
#include "game/skills/DamageSkill.h"

class ElectricStomeSkill : public DamageSkill {
    ENG_TYPE(ElectricStomeSkill, DamageSkill)
public:
    static constexpr float kRiseDelay = 0.3f;

    // Follows the caster for the cast.
    eng::Ref<eng::GameObject> trailEffectTemplate;
    eng::Ref<eng::GameObject> endExplosionEffectTemplate;
    eng::Ref<eng::GameObject> startExplosionEffectTemplate;
    float jumpHeigh = 4;
    // Seconds of the rise and of the swoop.
    float moveToSpaceTime = 0.35f;
    float moveToLandTime = 0.25f;
    float radiusDamage = 3;
    glm::vec3 goal{0};
    eng::SpawnHandle trailEffect;
    eng::SpawnHandle endExplosionEffect;
    eng::SpawnHandle startExplosionEffect;
    // The rise, then the swoop.
    eng::TweenHandle jumpTween;

    template <class V>
    void Visit(V& v) {
        DamageSkill::Visit(v);
        v("trailEffectTemplate", trailEffectTemplate);
        v("endExplosionEffectTemplate", endExplosionEffectTemplate);
        v("startExplosionEffectTemplate", startExplosionEffectTemplate);
        v("jumpHeigh", jumpHeigh);
        v("moveToSpaceTime", moveToSpaceTime);
        v("moveToLandTime", moveToLandTime);
        v("radiusDamage", radiusDamage);
    }

    void OnCastingStarted() override;
    void StartReleaseDamage() override;
    void OnFinishCast() override;
    void OnCancelCast(bool noCooldown) override;

private:
    void Jump(Entity& owner);
    void ReturnEffects();
};
