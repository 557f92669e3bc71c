// The bomb power's grab: the caster dashes ahead over its cast range with its
// pose frozen, and each enemy it brushes past on the way sets off a blast of
// its own where it stands, once per cast.
#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/tween/TweenHandle.h"
#include "game/skills/DamageSkill.h"

class BombGrabSkill : public DamageSkill {
    ENG_TYPE(BombGrabSkill, DamageSkill)
public:
    // Carries an Explode.
    eng::Ref<eng::GameObject> explodeTemplate;
    // Units per second.
    float speed = 16;
    // Seconds a blast stays out before it goes back to the pool.
    float explodeDuration = 2;
    float explodeRange = 2;
    bool isExplodeAoe = true;
    // Blasted in this cast.
    std::vector<eng::Ref<Entity>> triggerEntities;
    eng::TweenHandle moving;

    template <class V>
    void Visit(V& v) {
        DamageSkill::Visit(v);
        v("explodeTemplate", explodeTemplate);
        v("speed", speed);
        v("explodeDuration", explodeDuration);
        v("explodeRange", explodeRange);
        v("isExplodeAoe", isExplodeAoe);
    }

    // A new hit list; a dash of the previous cast still running stops.
    void OnCastingStarted() override;
    // The dash, with the pose frozen until it ends, is blocked or is stopped.
    void StartReleaseDamage() override;
    // Stops the dash (a refused cast leaves the last cast's alone).
    void OnCancelCast(bool noCooldown) override;

private:
    void BlastStep();
    void UnfreezePose();
};
