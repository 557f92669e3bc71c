/*
 * The release starts the same coroutine twice, once per hand, with its own template, anchor and
 * delay. Each run waits, empties the shared hit list, takes a hand from the pool and tweens it to
 * an aim point fixed at the release, calling HitAround on every update. A second tween then
 * carries the hand back to the arm and returns it to the pool, dealing no damage on the way.
 */
#include "game/skills/fruits/ChopAutoAttack.h"

#include <glm/geometric.hpp>

#include "engine/tween/Tweens.h"
#include "game/entities/Entity.h"
#include "game/skills/payloads/PayloadPool.h"

namespace {
constexpr float kChopHandReach = 1.5f;
}  // namespace

void ChopAutoAttack::StartReleaseDamage() {
    DamageSkill::StartReleaseDamage();
    Entity* owner = caster.Get();
    if (owner == nullptr || owner->target.Get() == nullptr || !owner->equipment) return;
    const Entity& target = *owner->target;
    // Read once for both hands, so a target that moves during the left hand's delay is not
    // followed.
    const glm::vec3 aim = target.position() + PayloadPool::BodyOffset(target);
    Equipment& gear = *owner->equipment;
    StartCoroutine(
        SpawnHand(rightHandTemplate, gear.GetItemEquipTransform(EquipmentPosition::RIGHT_HAND), aim, 0));
    StartCoroutine(SpawnHand(leftHandTemplate, gear.GetItemEquipTransform(EquipmentPosition::LEFT_HAND), aim,
                             releaseDamageTimeSecondPhase - releaseDamageTime));
}

eng::Routine ChopAutoAttack::SpawnHand(eng::Ref<eng::GameObject> hand, eng::Ref<eng::Transform> anchor,
                                       glm::vec3 target, float delay) {
    co_await eng::Seconds(delay);
    // Caster and anchor are looked up again because either may have gone during the wait; then no
    // hand is launched.
    Entity* owner = caster.Get();
    const eng::Transform* from = anchor.Get();
    if (owner == nullptr || from == nullptr) co_return;
    PlayAtCaster(punch);
    triggerEntities.clear();
    // At speed 14 a point 7 units away takes 0.5 s. A speed of zero or less gives a flight of no
    // length instead of a division by zero.
    const float flight = speed > 0 ? glm::distance(from->position(), target) / speed : 0.0f;
    eng::SpawnHandle spawn = PayloadPool::Spawn(hand.Get(), from->position(), owner->transform()->rotation());
    eng::Transform* tf = spawn.transform();
    if (tf == nullptr) co_return;
    eng::Ref<ChopAutoAttack> self(this);
    eng::Tweens::Move(tf, target, flight)
        .SetEase(eng::Ease::Linear)
        .OnUpdate([self, spawn] {
            ChopAutoAttack* s = self.Get();
            // The hand finishes its flight even when the skill is gone, but then it hits nothing.
            if (s != nullptr && spawn.IsOut()) s->HitAround(spawn.transform()->position());
        })
        .OnComplete([spawn, anchor, flight]() mutable {
            eng::Transform* flying = spawn.transform();
            if (flying == nullptr) return;
            // One flight home that keeps up with the arm as it moves; the
            // hand goes back to the pool once, at its end.
            const glm::vec3 start = flying->position();
            // The start is fixed while the end is read again at each step. If the arm is gone the
            // hand stops moving, yet it still goes back to the pool at the end.
            eng::Tweens::Value<float>(0, 1, flight,
                                      [spawn, anchor, start](float t) {
                                          eng::Transform* h = spawn.transform();
                                          const eng::Transform* arm = anchor.Get();
                                          if (h != nullptr && arm != nullptr)
                                              h->SetPosition(glm::mix(start, arm->position(), t));
                                      })
                .SetEase(eng::Ease::Linear)
                .OnComplete([spawn]() mutable { PayloadPool::Return(spawn); });
        });
}

void ChopAutoAttack::HitAround(const glm::vec3& at) {
    ForEachAttackable(at, kChopHandReach, 0, [this](Entity* victim, eng::Collider*) {
        if (Holds(triggerEntities, victim)) return true;
        triggerEntities.emplace_back(victim);
        PlayAtCaster(impactAudio);
        // Half for each hand, so a victim struck once by both takes the full percentDamage.
        Hit(victim, percentDamage() * 0.5f);
        return true;
    });
}
