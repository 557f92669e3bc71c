/*
 * The release works out two muzzle points and one aim point, stuns and lifts the target, then
 * starts one delayed coroutine per shell. The lift and the shells run on separate clocks and share
 * only stunTime and kCanonLift: shells go to the height the target is raised to, not to the target
 * itself. SpawnBullet fills in a pooled shell completely before MoveToPos sends it off.
 */
#include "game/skills/fruits/ChopCallCanon.h"

#include "engine/tween/Tweens.h"
#include "game/entities/Entity.h"
#include "game/skills/Airborne.h"
#include "game/skills/payloads/Chasing.h"
#include "game/skills/payloads/PayloadPool.h"

namespace {
constexpr float kCanonLift = 3;
constexpr float kCanonLiftDelay = 0.25f;
constexpr float kCanonLiftSeconds = 0.75f;
constexpr float kCanonDropSeconds = 0.25f;
constexpr float kCanonSide = 3;
constexpr float kCanonHeight = 2;
constexpr float kCanonMuzzleSeconds = 2;
}  // namespace

void ChopCallCanon::StartReleaseDamage() {
    DamageSkill::StartReleaseDamage();
    Entity* owner = caster.Get();
    if (owner == nullptr) return;
    const eng::Transform& body = *owner->transform();
    const glm::vec3 up(0, kCanonHeight, 0);
    const glm::vec3 right = body.position() + body.right() * kCanonSide + up;
    const glm::vec3 left = body.position() - body.right() * kCanonSide + up;
    Entity* target = owner->target.Get();
    if (target == nullptr) return;
    const glm::vec3 aim = target->position() + PayloadPool::BodyOffset(*target) + glm::vec3(0, kCanonLift, 0);
    if (Combat* combat = owner->combat.Get()) combat->StunAt(target, 1, stunTime + 1);
    Lift(target);
    // Shell n waits n shares of stunTime, so the delays set the firing order, not the loop. With 6
    // shells in 3 s, n = 1 fires from the left at 0.5 s and n = 6 from the right at 3 s. A count
    // of zero or less never enters the loop, so nothing is divided by zero.
    for (int32_t n = bulletCount; n >= 1; --n)
        StartCoroutine(
            SpawnBullet(n % 2 == 1 ? left : right, aim, stunTime / static_cast<float>(bulletCount) * n));
}

void ChopCallCanon::Lift(Entity* victim) {
    eng::Transform* tf = victim->transform();
    const float top = tf->position().y + kCanonLift;
    eng::Ref<Entity> held(victim);
    // Counted from the end of the rise. With stunTime 3 the target is up after 1 s, hangs for 4 s
    // and is down again 5.25 s after the release.
    const float hang = stunTime + 1;
    eng::Tweens::MoveY(tf, top, kCanonLiftSeconds)
        .SetDelay(kCanonLiftDelay)
        .OnStart([held] { Airborne::TakeOff(held.Get()); })
        .OnComplete([held, hang] {
            Entity* v = held.Get();
            if (v == nullptr) return;
            eng::Transform* t = v->transform();
            // Measured from the height at that moment, so it undoes the rise without having to
            // remember the ground height.
            eng::Tweens::MoveY(t, t->position().y - kCanonLift, kCanonDropSeconds)
                .SetDelay(hang)
                .OnComplete([held] {
                    // Back on the mesh, walking again (a fighter that died up
                    // there stays where it fell).
                    if (Entity* landed = held.Get(); landed != nullptr && landed->alive())
                        Airborne::Land(landed);
                });
        });
}

eng::Routine ChopCallCanon::SpawnBullet(glm::vec3 spawnPos, glm::vec3 targetPos, float delay) {
    co_await eng::Seconds(delay);
    // The caster may have gone during the wait; its remaining shells are then not fired.
    Entity* owner = caster.Get();
    if (owner == nullptr) co_return;
    PlayAtCaster(callCanonAudio);
    // The facing is the one at the shot, while the muzzle point and the aim date from the release.
    const glm::quat turn = owner->transform()->rotation();
    PayloadPool::SpawnFor(shotCanonEffect.Get(), spawnPos, turn, kCanonMuzzleSeconds);
    Chasing* shell = PayloadPool::Spawn(chasingSkillTemplate.Get(), spawnPos, turn).GetComponent<Chasing>();
    if (shell == nullptr) co_return;
    shell->ShowCastEffect();
    shell->caster = owner;
    shell->range = castRange();
    shell->explodeRange = explodeRange;
    shell->speed = speed;
    shell->explodeLifeTime = explodeDuration;
    // An equal share each: 6 shells carry a sixth of percentDamage apiece.
    shell->damage = bulletCount > 0 ? percentDamage() / static_cast<float>(bulletCount) : 0;
    shell->isAoe = isAoe;
    shell->interactLayer = interactLayer;
    shell->targetToBody = targetToBody;
    shell->impactAudio = impactAudio;
    shell->MoveToPos(targetPos);
}
