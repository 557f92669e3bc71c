// The dash straight through the enemies ahead over the full cast range, each
// enemy hit once per cast as the caster passes it (a sphere of radius 1 one
// unit above the caster at every step). The fighting styles' tackles and the
// jitte's quiet rush build on it; each adds its own effects.
#pragma once

#include <functional>
#include <vector>

#include "engine/tween/TweenHandle.h"
#include "game/skills/DamageSkill.h"

class DashThroughSkill : public DamageSkill {
    ENG_TYPE(DashThroughSkill, DamageSkill)
public:
    // Units per second.
    float moveSpeed = 14;
    // Hit in this cast.
    std::vector<eng::Ref<Entity>> dealtDamageEntities;
    eng::TweenHandle dashTween;

    template <class V>
    void Visit(V& v) {
        DamageSkill::Visit(v);
        v("moveSpeed", moveSpeed);
    }

    // Starts a new hit list; a dash of the previous cast still running stops.
    void OnCastingStarted() override;
    // Stops the dash (a refused cast leaves the last cast's alone).
    void OnCancelCast(bool noCooldown) override;

protected:
    // Dashes from the caster along the aim over the cast range; `completed`
    // runs if the dash reaches its end. The caller may add to the tween.
    eng::TweenHandle StartDash(std::function<void()> completed);
    // One victim, the first time this cast's dash reaches it: the full damage.
    virtual void OnDashHit(Entity* victim);

private:
    void HitStep();
};
