// The dash of the fighting styles' dash-to-contact skills (the owl pounce and
// the conqueror gun): the caster dashes along its weapon's forward over the
// cast range, and at every step looks for an enemy ahead within attackRange;
// the first one it finds stops the dash and is the skill's contact. A dash
// that ends or is blocked without contact cancels the cast. The dash belongs
// to its cast: a finish or cancel kills it, and it never acts on a later cast.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/tween/TweenHandle.h"
#include "game/skills/DamageSkill.h"

class DashToContactSkill : public DamageSkill {
    ENG_TYPE(DashToContactSkill, DamageSkill)
public:
    eng::Ref<eng::GameObject> attackEffectTemplate;
    // Full opening of the contact cone (and of the skills' hit cones), degrees.
    float affectedAngle = 90;
    // Units per second.
    float moveSpeed = 12;
    // Radius of the contact search.
    float attackRange = 1.5f;
    eng::TweenHandle dashTween;
    // Set while the skill itself stops its dash, so the stop cancels nothing.
    bool killButNotCancel = false;

    template <class V>
    void Visit(V& v) {
        DamageSkill::Visit(v);
        v("attackEffectTemplate", attackEffectTemplate);
        v("affectedAngle", affectedAngle);
        v("moveSpeed", moveSpeed);
        v("attackRange", attackRange);
    }

    void OnFinishCast() override;
    void OnCancelCast(bool noCooldown) override;

protected:
    // Starts the dash from the caster's position along the skill object's
    // forward; the cast start calls it.
    void StartDash();
    // The first contact, after the dash has stopped, the "Attack" trigger has
    // fired and the player (as caster) has taken the victim as its target.
    virtual void OnContact(Entity* victim) = 0;

private:
    void ContactStep();
    // Kills the dash without cancelling the cast.
    void StopDash();
};
