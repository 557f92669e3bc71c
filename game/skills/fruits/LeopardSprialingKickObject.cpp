/*
 * Drives one whirlwind from Move until it goes back to the pool. Move starts the travel tween and
 * schedules the wind hits, the blast and the return all at once. FollowGround corrects the height
 * during the travel, SendWindDamage hurts and pulls in the foes around, and SendMainDamage ends it
 * with a blast. The wind hits share one half of the damage and the blast deals the other. As the
 * object is pooled, `take` marks which use of it a delayed call belongs to.
 */
#include "game/skills/fruits/LeopardSprialingKickObject.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/tween/Tweens.h"
#include "game/entities/Attackables.h"
#include "game/entities/Entity.h"
#include "game/skills/payloads/PayloadPool.h"

namespace {
constexpr float kKickProbeLift = 20;
constexpr float kKickProbeLength = 200;
constexpr float kKickAboveGround = 0.1f;
constexpr float kKickPullSeconds = 0.25f;
constexpr float kKickSlashSeconds = 1;
const glm::vec3 kKickHitLift{0, 1, 0};
}  // namespace

void LeopardSprialingKickObject::Move() {
    // Delayed calls aren't cancelled when the object is returned early. One left from an earlier
    // take finds a different number here and does nothing.
    const uint32_t mine = ++take;
    spawnPos = transform()->position();
    moveTween.Kill();
    // A moveRange of 6 at speed 8 takes 0.75 s. This is apart from `lifetime`, so the whirlwind
    // may stand at its end point and go on hitting. Without a positive speed it goes there at
    // once.
    const float seconds = moveSpeed > 0 ? moveRange / moveSpeed : 0;
    eng::Ref<LeopardSprialingKickObject> self(this);
    moveTween = eng::Tweens::Move(transform(), targetPos, seconds);
    moveTween.SetEase(eng::Ease::Linear).OnUpdate([self] {
        if (LeopardSprialingKickObject* o = self.Get()) o->FollowGround();
    });
    auto ofThisTake = [self, mine](void (LeopardSprialingKickObject::*step)()) {
        return [self, mine, step] {
            LeopardSprialingKickObject* o = self.Get();
            if (o != nullptr && o->take == mine) (o->*step)();
        };
    };
    const int32_t count = windDamageCount;
    // The hits are spread from the start: a lifetime of 1.5 s and a count of 3 give hits at 0, 0.5
    // and 1 s, then the blast at 1.5 s and the return at 2.5 s. With a count of zero or less the
    // loop doesn't run, so nothing is divided by zero.
    for (int32_t i = 0; i < count; ++i)
        eng::Tweens::DelayedCall(lifetime / static_cast<float>(count) * static_cast<float>(i),
                                 ofThisTake(&LeopardSprialingKickObject::SendWindDamage));
    eng::Tweens::DelayedCall(lifetime, ofThisTake(&LeopardSprialingKickObject::SendMainDamage));
    PayloadPool::ReturnAfter(gameObject(), lifetime + 1);
}

void LeopardSprialingKickObject::FollowGround() {
    eng::RaycastHit hit;
    // The probe starts 20 units up so that it also finds ground that has risen above the
    // whirlwind. If nothing is hit, the height given by the tween stays.
    const glm::vec3 from = transform()->position() + glm::vec3(0, kKickProbeLift, 0);
    if (eng::Physics::Raycast(from, glm::vec3(0, -1, 0), hit, kKickProbeLength, layerMask))
        transform()->SetPosition(hit.point + glm::vec3(0, kKickAboveGround, 0));
}

void LeopardSprialingKickObject::SendWindDamage() {
    // Emptied at each wind hit, so a foe can be hurt again by the next one but only once by this
    // one, however many colliders it has.
    triggerEntities.clear();
    if (windDamageCount <= 0) return;
    // With a damage of 60 and 3 hits, each hit deals 10 and the blast the other 30.
    const float share = damage * 0.5f / static_cast<float>(windDamageCount);
    const glm::vec3 centre = transform()->position();
    ForEachAttackableAround(
        caster, centre + kKickHitLift, range, interactLayer,
        [this, share, centre](Entity* victim, eng::Collider*) {
            if (Holds(triggerEntities, victim)) return true;
            triggerEntities.emplace_back(victim);
            if (Combat* combat = caster->combat.Get()) combat->DealDamageAt(victim, share, 1, 1);
            // Foes are drawn to where the whirlwind was at this hit, not to where it has moved
            // since.
            eng::Tweens::Move(victim->transform(), centre, kKickPullSeconds).SetEase(eng::Ease::Linear);
            PayloadPool::SpawnFor(windSlashEffectTemplate.Get(), victim->center(),
                                  victim->transform()->rotation(), kKickSlashSeconds);
            // The damage dealt may have led to the caster's removal, and the next victim would
            // need it, so the search goes on only while it exists.
            return caster.Get() != nullptr;
        });
    if (Entity* owner = caster.Get()) PayloadPool::PlaySound(slashAudio, owner->transform());
}

void LeopardSprialingKickObject::SendMainDamage() {
    // The blast starts with an empty list too, or the foes of the last wind hit would be spared.
    triggerEntities.clear();
    const eng::Transform* at = explodePos ? explodePos.Get() : transform();
    // The turn of -90 degrees is applied about the whirlwind's own x axis, after its heading, so
    // the effect keeps to the direction of travel.
    const glm::quat turned = transform()->rotation() * glm::quat(glm::radians(glm::vec3(-90, 0, 0)));
    PayloadPool::SpawnFor(explodeEffectTemplate.Get(), at->position(), turned, explodeLifetime);
    ForEachAttackableAround(caster, at->position() + kKickHitLift, explodeRange, interactLayer,
                            [this](Entity* victim, eng::Collider*) {
                                if (Holds(triggerEntities, victim)) return true;
                                triggerEntities.emplace_back(victim);
                                if (Combat* combat = caster->combat.Get())
                                    combat->DealDamageAt(victim, damage * 0.5f, 0, 0);
                                return caster.Get() != nullptr;
                            });
    if (Entity* owner = caster.Get()) PayloadPool::PlaySound(explodeAudio, owner->transform());
}

void LeopardSprialingKickObject::OnDisable() {
    // Stops the travel with the object, so that a tween still under way can't move it after its
    // return to the pool.
    moveTween.Kill();
}
