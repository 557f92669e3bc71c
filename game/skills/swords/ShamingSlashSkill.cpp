/*
 * Runs the throw off one deadline, throwKnifeTimeEnd: the cast start arms it, the casting update
 * waits for it to pass and calls ThrowKnife, and the end of the knife's tween hands over to
 * Teleport. The knife handle and moveTween are shared by these steps, and DropKnife clears both
 * before a new throw and when a cast ends. The damage does not wait for this chain; it needs only
 * the target captured at the start.
 */
#include "game/skills/swords/ShamingSlashSkill.h"

#include <glm/geometric.hpp>

#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "game/entities/Entity.h"
#include "game/player/Player.h"
#include "game/skills/payloads/PayloadPool.h"

namespace {
constexpr float kShamingEffectSeconds = 1.5f;
}  // namespace

void ShamingSlashSkill::OnCastingStarted() {
    DropKnife();
    DamageSkill::OnCastingStarted();
    throwKnifeTimeEnd = eng::Time::time() + startThrowKnifeTime;
    const Entity* owner = caster.Get();
    target = owner ? owner->target : eng::Ref<Entity>();
}

void ShamingSlashSkill::OnUpdateCasting() {
    DamageSkill::OnUpdateCasting();
    // An unarmed or spent deadline is infinity, so this test returns on each update. Armed at 10.0
    // s with a delay of 0.15, the knife goes on the first update after 10.15 s.
    if (eng::Time::time() <= throwKnifeTimeEnd) return;
    // The knife flies once.
    throwKnifeTimeEnd = kNever;
    ThrowKnife();
}

void ShamingSlashSkill::ThrowKnife() {
    Entity* owner = caster.Get();
    Entity* victim = target.Get();
    if (owner == nullptr || victim == nullptr) return;
    const glm::vec3 from = PayloadPool::AnchorPoint(*owner, EquipmentPosition::RIGHT_HAND);
    DropKnife();
    knife = PayloadPool::Spawn(knifeTemplate.Get(), from, glm::quat(1, 0, 0, 0));
    eng::Transform* blade = knife.transform();
    // With no knife to fly there is no tween to wait for, so the caster moves at once.
    if (blade == nullptr) {
        Teleport();
        return;
    }
    const glm::vec3 to = victim->center();
    // 12 units at speed 24 take 0.5 s; a speed of zero or less gives a zero-length flight instead
    // of a bad division.
    const float seconds = speed > 0 ? glm::distance(from, to) / speed : 0.0f;
    eng::Ref<eng::Transform> flying(blade);
    eng::Ref<ShamingSlashSkill> self(this);
    moveTween = eng::Tweens::Move(blade, to, seconds)
                    .OnStart([flying, to] {
                        eng::Transform* t = flying.Get();
                        if (t == nullptr) return;
                        const glm::vec3 line = to - t->position();
                        // A zero-length line has no direction to look along, so the knife then
                        // keeps the rotation it has.
                        if (glm::dot(line, line) > 1e-10f) t->SetRotation(eng::LookRotation(line));
                    })
                    .OnComplete([self] {
                        ShamingSlashSkill* s = self.Get();
                        if (s == nullptr) return;
                        PayloadPool::Return(s->knife);
                        s->Teleport();
                    });
}

void ShamingSlashSkill::Teleport() {
    Entity* owner = caster.Get();
    Entity* victim = target.Get();
    if (owner == nullptr || victim == nullptr) return;
    PayloadPool::SpawnFor(smokeEffectTemplate.Get(), owner->position(), owner->transform()->rotation(),
                          kShamingEffectSeconds);
    // A victim at the origin facing +z, with an attackRange of 1.5, puts the caster at z = -1.5.
    const glm::vec3 behind = victim->position() - victim->transform()->forward() * attackRange;
    if (Movement* movement = owner->movement.Get())
        movement->Warp(behind);
    else
        owner->transform()->SetPosition(behind);
    // Measured after the move, so the caster turns towards the victim from its new place.
    const glm::vec3 line = victim->position() - owner->position();
    if (glm::dot(line, line) > 1e-10f) owner->transform()->SetRotation(eng::LookRotation(line));
    PayloadPool::SpawnFor(attackEffectTemplate.Get(), owner->position(), owner->transform()->rotation(),
                          kShamingEffectSeconds);
}

void ShamingSlashSkill::StartReleaseDamage() {
    DamageSkill::StartReleaseDamage();
    if (Entity* victim = target.Get()) Hit(victim, percentDamage());
}

void ShamingSlashSkill::OnFinishCast() {
    DamageSkill::OnFinishCast();
    DropKnife();
    throwKnifeTimeEnd = kNever;
    Player* player = dynamic_cast<Player*>(caster.Get());
    Entity* victim = target.Get();
    if (player != nullptr && player->CanAttack(victim)) player->SetTarget(victim);
}

void ShamingSlashSkill::OnCancelCast(bool noCooldown) {
    DamageSkill::OnCancelCast(noCooldown);
    // A cancel with noCooldown set leaves the knife and the deadline untouched.
    if (noCooldown) return;
    DropKnife();
    throwKnifeTimeEnd = kNever;
}

void ShamingSlashSkill::DropKnife() {
    moveTween.Kill();
    PayloadPool::Return(knife);
}
