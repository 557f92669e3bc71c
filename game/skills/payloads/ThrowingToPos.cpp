/*
 * Hands the flight to a path tween whose completion sets off the impact. Move fixes the aim once,
 * so a target that walks away is not followed. The tween outlives neither the impact nor the
 * bomb's disabling, as both kill it.
 */
#include "game/skills/payloads/ThrowingToPos.h"

#include <glm/geometric.hpp>

#include "engine/tween/Tweens.h"
#include "game/entities/Entity.h"
#include "game/skills/payloads/PayloadPool.h"

void ThrowingToPos::Move(Entity* newTarget) {
    Throwing::Move(newTarget);
    eng::Transform* tf = transform();
    const Entity* owner = caster.Get();
    const glm::vec3 from = owner != nullptr ? owner->position() : tf->position();
    glm::vec3 aim;
    float length;
    if (newTarget != nullptr) {
        aim = newTarget->position() + PayloadPool::BodyOffset(*newTarget);
        length = glm::distance(from, aim);
    } else {
        // Without a target the aim is level with the caster's position but follows the bomb's own
        // facing.
        aim = from + tf->forward() * range;
        length = range;
    }
    const auto points = FindWayPoint(tf->position(), aim, curveAngle);
    // A path left from an earlier throw would move the same transform and fire its own impact.
    moveTween.Kill();
    eng::Ref<ThrowingToPos> self(this);
    // The path starts where the bomb is, the first way point.
    moveTween = eng::Tweens::Path(tf, {points[1], points[2], points[3]}, speed > 0 ? length / speed : 0.0f,
                                  eng::PathType::CatmullRom, 10)
                    .SetEase(eng::Ease::Flash)
                    .OnComplete([self] {
                        if (ThrowingToPos* bomb = self.Get()) bomb->ShowImpactEffect();
                    });
}

void ThrowingToPos::ShowImpactEffect() {
    Throwing::ShowImpactEffect();
    moveTween.Kill();
}

void ThrowingToPos::OnDisable() {
    // Tweens run on in the pool: a bomb taken back early must never go off.
    moveTween.Kill();
    moveTween = {};
}
