// Every skill that hurts others: at its start it aims at the caster's living
// target (or straight ahead over its cast range), turns the caster toward the
// target, and for the player switches the automatic attack on. It also gives
// the skills built on it their shared steps: the victim search around a
// point, the aim, and the tests of whether a cast is still theirs.
#pragma once

#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/physics/LayerMask.h"
#include "game/skills/BaseSkill.h"

namespace eng {
class Collider;
class Transform;
}  // namespace eng

class DamageSkill : public BaseSkill {
    ENG_TYPE(DamageSkill, BaseSkill)
public:
    eng::LayerMask interactLayer = eng::LayerMask::Everything();
    bool lookAtTarget = true;
    bool autoAttack = true;
    // Horizontal aim of the cast, not normalised; set at each start.
    glm::vec3 direction{0};

    template <class V>
    void Visit(V& v) {
        BaseSkill::Visit(v);
        v("interactLayer", interactLayer);
        v("lookAtTarget", lookAtTarget);
        v("autoAttack", autoAttack);
    }

    void OnCastingStarted() override;
    void OnFinishCast() override;

protected:
    // Visits, nearest first, each collider on interactLayer within `radius` of
    // `centre` whose fighter the caster may attack and, for a cone angle above
    // 0, that lies in that cone along the caster's forward. A fighter with two
    // colliders there is visited twice. `visit` returns false to stop.
    void ForEachAttackable(const glm::vec3& centre, float radius, float coneAngle,
                           const std::function<bool(Entity*, eng::Collider*)>& visit);
    // `direction` as a unit vector; zero when it is not longer than 0.00001.
    glm::vec3 UnitDirection() const;
    // The aim point `shortBy` short of its end, never behind the caster.
    glm::vec3 AimPointShortOf(float shortBy) const;
    // The caster's equipment is casting this skill now.
    bool IsCasting() const;
    // Cancels the caster's cast (the cooldown stays), only while it is this skill's.
    void CancelOwnCast();
    // Deals `fraction` of the caster's damage to `victim`, with that stun.
    void Hit(Entity* victim, float fraction, float stunChance = 0, float stunTime = 0);

private:
    void SwitchOnPlayerAutoAttack();
};
