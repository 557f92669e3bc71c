/*
 * Runs one funeral as a timed sequence. ReleaseDamage stuns the target and starts the coroutine;
 * StartStunTarget waits half the stun, then raises pillar and victim; OnExplode hits and returns
 * the object. With a victim the blast is set off by the end of the lift tween, without one by the
 * coroutine. With `stunTime` 2 the lift starts at 1 second, the blast comes at 2, and the victim
 * starts to fall at 3, after the object has gone back.
 */
#include "game/skills/payloads/DesertFuneralObject.h"

#include "engine/tween/Tweens.h"
#include "game/entities/Entity.h"
#include "game/skills/Airborne.h"
#include "game/skills/payloads/PayloadPool.h"

namespace {
constexpr float kFuneralLift = 3;
constexpr float kFuneralDropSeconds = 0.25f;
constexpr float kFuneralBlastAbove = 1;
}  // namespace

void DesertFuneralObject::ReleaseDamage(Entity* target) {
    triggerEntities.clear();
    exploded = false;
    // A lift from an earlier use may still be running on its victim; the new number keeps its
    // callback from setting off this funeral's blast.
    ++use;
    RestPillar();
    if (eng::ParticleSystem* sand = desertEffect.Get()) sand->Play();
    Entity* owner = caster.Get();
    if (target != nullptr && owner != nullptr)
        if (Combat* combat = owner->combat.Get()) combat->StunAt(target, 1, stunTime);
    lifting = StartCoroutine(StartStunTarget(eng::Ref<Entity>(target), stunTime * 0.5f));
}

eng::Routine DesertFuneralObject::StartStunTarget(eng::Ref<Entity> target, float delay) {
    co_await eng::Seconds(delay);
    const float half = stunTime * 0.5f;
    // Looked up only after the wait, since the fighter may have gone in the meantime.
    Entity* victim = target.Get();
    if (eng::ParticleSystem* pillar = stunEffect.Get()) {
        pillar->Play();
        // An end height, not an offset: for a victim standing at height 2 the pillar rises to 5.
        const float top =
            (victim != nullptr ? victim->position().y : transform()->position().y) + kFuneralLift;
        eng::Tweens::MoveY(pillar->transform(), top, half).SetEase(eng::Ease::Linear);
    }
    if (victim != nullptr) Lift(*victim);
    if (const Entity* owner = caster.Get()) PayloadPool::PlaySound(impactAudio, owner->transform());
    // The blast comes with the end of the lift, also when the victim is gone.
    if (victim == nullptr) {
        co_await eng::Seconds(half);
        OnExplode();
    }
}

void DesertFuneralObject::Lift(Entity& target) {
    Airborne::TakeOff(&target);
    eng::Transform* body = target.transform();
    const float half = stunTime * 0.5f;
    eng::Ref<DesertFuneralObject> self(this);
    eng::Ref<Entity> victim(&target);
    // Copied into the callback with `half`, because by then the object may carry the numbers of
    // another use.
    const uint32_t thisUse = use;
    eng::Tweens::MoveY(body, body->position().y + kFuneralLift, half)
        .SetEase(eng::Ease::Linear)
        .OnComplete([self, victim, half, thisUse] {
            // Not once the object serves another funeral.
            if (DesertFuneralObject* funeral = self.Get(); funeral != nullptr && funeral->use == thisUse)
                funeral->OnExplode();
            // Outside the check above: whoever was lifted must come down even if the object is
            // gone or serves someone else. The delay keeps the victim up for another half stun.
            if (Entity* raised = victim.Get()) Airborne::Fall(raised, kFuneralDropSeconds).SetDelay(half);
        });
}

void DesertFuneralObject::OnExplode() {
    if (exploded) return;
    exploded = true;
    if (const Entity* owner = caster.Get()) PayloadPool::PlaySound(explodeAudio, owner->transform());
    PayloadPool::HitAround(caster.Get(), transform()->position() + glm::vec3(0, kFuneralBlastAbove, 0),
                           explodeRange, eng::LayerMask::Everything(), true, triggerEntities,
                           [this](Entity& attacker, Entity& victim) {
                               if (Combat* combat = attacker.combat.Get())
                                   combat->DealDamageAt(&victim, damage, 0, 0);
                           });
    DestroyDesertFuneralObject();
}

void DesertFuneralObject::DestroyDesertFuneralObject() {
    RestPillar();
    PayloadPool::Return(gameObject());
}

void DesertFuneralObject::RestPillar() {
    // Back at the object's foot, where the next use starts it.
    if (eng::ParticleSystem* pillar = stunEffect.Get()) {
        // A rise still under way would go on overwriting the height set below.
        eng::Tweens::Kill(pillar->transform());
        eng::Transform* tf = pillar->transform();
        glm::vec3 at = tf->localPosition();
        at.y = 0;
        tf->SetLocalPosition(at);
    }
}

void DesertFuneralObject::OnDisable() {
    // Taken back during the wait, the object must not go on to lift its target.
    StopCoroutine(lifting);
    lifting = {};
}
