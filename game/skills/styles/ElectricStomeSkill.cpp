/*
 * Drives a jump and a blast through two chained tweens and the cast callbacks. The cast start
 * picks the landing point, hangs the trail on the caster and starts the rise; when the rise
 * completes, the swoop takes its place in jumpTween. The release does not wait for the landing: it
 * strikes around wherever the caster is by then, while the closing explosion appears at goal.
 * Finish and cancel return the trail and the opening explosion and leave the tween alone.
 */
#include "game/skills/styles/ElectricStomeSkill.h"

#include <memory>

#include "engine/tween/Tweens.h"
#include "game/entities/Entity.h"
#include "game/skills/Airborne.h"
#include "game/skills/payloads/PayloadPool.h"

namespace {
constexpr float kEndExplosionSeconds = 1;
}  // namespace

void ElectricStomeSkill::OnCastingStarted() {
    DamageSkill::OnCastingStarted();
    Entity* owner = caster.Get();
    if (owner == nullptr) return;
    ReturnEffects();
    const glm::vec3 at = owner->position();
    const glm::quat turn = owner->transform()->rotation();
    trailEffect = PayloadPool::Spawn(trailEffectTemplate.Get(), at, turn, owner->transform());
    startExplosionEffect = PayloadPool::Spawn(startExplosionEffectTemplate.Get(), at, turn);
    goal = CheckTarget() ? owner->target->position() : at + owner->transform()->forward() * castRange();
    Jump(*owner);
}

void ElectricStomeSkill::Jump(Entity& owner) {
    // A jump of the last cast still under way ends here, landing first.
    jumpTween.Kill();
    eng::Transform* body = owner.transform();
    eng::Ref<eng::Transform> mover(body);
    eng::Ref<Entity> flyer(&owner);
    eng::Ref<ElectricStomeSkill> self(this);
    // Taken off, and whether the swoop has taken over the landing.
    struct Flight {
        bool lifted = false;
        bool swooping = false;
    };
    // Shared by the callbacks of the rise, which outlive this call, so that they agree on which of
    // them must land the flyer.
    auto flight = std::make_shared<Flight>();
    const glm::vec3 top = body->position() + glm::vec3(0, jumpHeigh, 0);
    const glm::vec3 landing = goal;
    const float down = moveToLandTime;
    // With the defaults the caster waits 0.3 s, rises for 0.35 s and swoops for 0.25 s, touching
    // down 0.9 s after the cast starts.
    jumpTween =
        eng::Tweens::Move(body, top, moveToSpaceTime)
            .SetDelay(kRiseDelay)
            .OnStart([flyer, flight] {
                Airborne::TakeOff(flyer.Get());
                flight->lifted = true;
            })
            .OnComplete([self, mover, flyer, flight, landing, down] {
                flight->swooping = true;
                eng::TweenHandle swoop =
                    eng::Tweens::Move(mover.Get(), landing, down).SetEase(eng::Ease::OutSine).OnKill([flyer] {
                        Airborne::Land(flyer.Get());
                    });
                // The swoop runs even if the skill is gone; storing its handle lets the next cast
                // kill it.
                if (ElectricStomeSkill* s = self.Get()) s->jumpTween = swoop;
            })
            .OnKill([flyer, flight] {
                // Killed during the delay, nothing took off and nothing lands. Killed in mid-rise,
                // the flyer lands here. After completion the swoop's own kill callback does it, so
                // each take-off gets one landing.
                if (flight->lifted && !flight->swooping) Airborne::Land(flyer.Get());
            });
}

void ElectricStomeSkill::StartReleaseDamage() {
    DamageSkill::StartReleaseDamage();
    Entity* owner = caster.Get();
    if (owner == nullptr) return;
    PayloadPool::Return(endExplosionEffect);
    endExplosionEffect = PayloadPool::SpawnFor(endExplosionEffectTemplate.Get(), goal,
                                               owner->transform()->rotation(), kEndExplosionSeconds);
    ForEachAttackable(owner->position(), radiusDamage, 0, [this](Entity* victim, eng::Collider*) {
        Hit(victim, percentDamage());
        return true;
    });
}

void ElectricStomeSkill::OnFinishCast() {
    DamageSkill::OnFinishCast();
    ReturnEffects();
}

void ElectricStomeSkill::OnCancelCast(bool noCooldown) {
    DamageSkill::OnCancelCast(noCooldown);
    ReturnEffects();
}

void ElectricStomeSkill::ReturnEffects() {
    PayloadPool::Return(trailEffect);
    PayloadPool::Return(startExplosionEffect);
}
