/*
 * Carries the fireball through two chained tweens. The release spawns the ball, loads its
 * explosion with the damage, stops the caster's pose and starts the raise; the end of the raise
 * starts the flight, and the end of the flight shows the impact. tempFireball and fireballTween
 * tie the ball to the running cast: finishing the cast drops them and lets the ball go on, while
 * cancelling uses them to stop the tween and take the ball back.
 */
#include "game/skills/fruits/FlameDestroyerSkill.h"

#include <glm/geometric.hpp>
#include <string>

#include "engine/tween/Tweens.h"
#include "game/entities/Entity.h"
#include "game/skills/payloads/PayloadPool.h"

namespace {
// The raise lasts this much longer than the held pose.
constexpr float kFlameDestroyerRaiseExtra = 0.25f;
}  // namespace

void FlameDestroyerSkill::OnFieldsRead() {
    if (releaseDamageCount < 1)
        PayloadPool::LogRefused(*this,
                                "releaseDamageCount is " + std::to_string(releaseDamageCount) + ", below 1");
}

void FlameDestroyerSkill::OnCastingStarted() {
    // The fireball of an earlier cast flies on; it is no longer this cast's.
    tempFireball = nullptr;
    fireballTween = {};
    DamageSkill::OnCastingStarted();
}

void FlameDestroyerSkill::StartReleaseDamage() {
    DamageSkill::StartReleaseDamage();
    Entity* owner = caster.Get();
    if (owner == nullptr || releaseDamageCount < 1) return;
    eng::Transform* body = owner->transform();
    const glm::vec3 at =
        PayloadPool::AnchorPoint(*owner, EquipmentPosition::HAT) + body->forward() + glm::vec3(0, 1, 0);
    auto* ball = PayloadPool::Spawn(flamdeDestroyerFireball.Get(), at, body->rotation())
                     .GetComponent<FlamdeDestroyerFireball>();
    if (ball == nullptr) return;
    tempFireball = ball;
    ball->ShowCastEffect();
    ball->explodeDuration = explodeDuration;
    if (FlameDestroyerExplosion* patch = ball->explode.Get())
        patch->SetFireColumnInfo(owner, explodeRange, percentDamage(), isAoe, explodeDuration,
                                 releaseDamageCount, burnData.Get());
    const glm::vec3 raise = transform()->position() + glm::vec3(0, fireBallHeight, 0);
    // The flight time is fixed here from the distance at the release: 20 units at speed 10 give 2
    // seconds. A target that moves during the raise shifts the end point but not this time, so the
    // ball then travels faster or slower than speed. A speed of 0 or less gives a flight of 0
    // seconds.
    float distance = castRange();
    if (const Entity* aimed = owner->target.Get())
        distance = glm::distance(owner->position(), aimed->position() + PayloadPool::BodyOffset(*aimed));
    if (AnimatorHandler* pose = owner->animator.Get()) pose->SetSpeed(0);
    // The call is made by name, so the string must match the one registered in Operations, or the
    // pose would stay at speed 0.
    Invoke("turnAnimOn", holdTime);
    Hurl(*ball, raise, speed > 0 ? distance / speed : 0);
}

void FlameDestroyerSkill::Hurl(FlamdeDestroyerFireball& ball, const glm::vec3& raise, float flightSeconds) {
    // Without a target it lands the cast range ahead of the weapon's model, as it stands now.
    const glm::vec3 ahead = transform()->position() + transform()->forward() * castRange();
    const Entity* owner = caster.Get();
    eng::Ref<Entity> aimed(owner != nullptr ? owner->target.Get() : nullptr);
    const bool hadTarget = aimed.Get() != nullptr;
    // The fallback end point is taken at the release: a target that is gone when the raise ends is
    // replaced by where it stood now, not by where it vanished.
    const glm::vec3 lastSeen = hadTarget ? aimed.Get()->position() : ahead;
    // The callbacks run seconds later, when the skill, the ball or the target may be gone, so they
    // hold handles and look each one up again.
    eng::Ref<FlameDestroyerSkill> self(this);
    eng::Ref<FlamdeDestroyerFireball> fireball(&ball);
    auto landed = [self, fireball] {
        FlamdeDestroyerFireball* spent = fireball.Get();
        if (spent != nullptr) spent->ShowImpactEffect();
        if (FlameDestroyerSkill* skill = self.Get()) skill->PlayAtCaster(skill->impactAudio);
    };
    auto raised = [self, fireball, aimed, hadTarget, lastSeen, flightSeconds, landed] {
        FlamdeDestroyerFireball* ball = fireball.Get();
        if (ball == nullptr) return;
        // Where the target stands as the flight begins (where it was last seen if it is gone).
        const Entity* target = aimed.Get();
        const glm::vec3 end = hadTarget && target != nullptr ? target->position() : lastSeen;
        eng::TweenHandle flight = eng::Tweens::Move(ball->transform(), end, flightSeconds)
                                      .SetEase(eng::Ease::Linear)
                                      .OnComplete(landed);
        // The flight is stored only while the ball still belongs to the running cast. Otherwise it
        // would overwrite the tween of a newer cast, and a cancel would stop the wrong ball.
        if (FlameDestroyerSkill* skill = self.Get(); skill != nullptr && skill->tempFireball.Get() == ball)
            skill->fireballTween = flight;
    };
    // With holdTime 1 the raise takes 1.25 seconds, so the pose moves again a quarter of a second
    // before the ball is hurled.
    fireballTween =
        eng::Tweens::Move(ball.transform(), raise, static_cast<float>(holdTime) + kFlameDestroyerRaiseExtra)
            .SetEase(eng::Ease::Linear)
            .OnComplete(raised);
}

void FlameDestroyerSkill::OnFinishCast() {
    DamageSkill::OnFinishCast();
    tempFireball = nullptr;
    fireballTween = {};
}

void FlameDestroyerSkill::OnCancelCast(bool noCooldown) {
    DamageSkill::OnCancelCast(noCooldown);
    // Nothing of a cancelled cast burns; the pending call frees the pose.
    fireballTween.Kill();
    fireballTween = {};
    // The tween is stopped before the ball goes back, or it would keep moving an object the pool
    // may hand out again. Once OnFinishCast has cleared tempFireball there is nothing left to take
    // back.
    if (FlamdeDestroyerFireball* ball = tempFireball.Get()) PayloadPool::Return(ball->gameObject());
    tempFireball = nullptr;
}

// The speed becomes 1 whatever it was before the hold.
void FlameDestroyerSkill::turnAnimOn() {
    const Entity* owner = caster.Get();
    if (AnimatorHandler* pose = owner != nullptr ? owner->animator.Get() : nullptr) pose->SetSpeed(1);
}
