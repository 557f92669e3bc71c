/*
 * Divides one attack's damage over evenly spaced cone strikes. The cast start works out the
 * schedule from the cast and release times, the casting update fires at most one due strike per
 * frame, and ApplyDamage searches afresh each time, so fighters may enter or leave the cone
 * between strikes. The visual effect is separate, spawned at the release and returned early by a
 * cancel.
 */
#include "game/skills/fruits/BuddhaNormalAttack.h"

#include <glm/geometric.hpp>
#include <limits>

#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "game/entities/Entity.h"
#include "game/framework/Utils.h"
#include "game/skills/payloads/PayloadPool.h"

namespace {
// The last strike lands this long before the cast ends.
constexpr float kBuddhaLastStrikeLead = 0.25f;
// A fighter nearer than this to the caster is struck whatever its bearing.
constexpr float kBuddhaTouching = 0.25f;
constexpr float kBuddhaEffectSeconds = 0.75f;
}  // namespace

void BuddhaNormalAttack::OnCastingStarted() {
    DamageSkill::OnCastingStarted();
    const double now = eng::Time::time();
    attackedTurn = 0;
    lastAttackTime = castTime - kBuddhaLastStrikeLead;
    startCastTime = now;
    // With castTime 1.25, release at 0.5 and 2 strikes, the last is due at 1.0 and the gap is 0.5.
    // A single strike gets an infinite gap instead of a division by zero.
    durationBetweenTurn = numOfAttackTurn > 1
                              ? (lastAttackTime - releaseDamageTime) / static_cast<float>(numOfAttackTurn - 1)
                              : std::numeric_limits<float>::infinity();
    nextAttackTime = now + releaseDamageTime;
}

void BuddhaNormalAttack::OnUpdateCasting() {
    DamageSkill::OnUpdateCasting();
    if (eng::Time::time() > nextAttackTime && attackedTurn < numOfAttackTurn) {
        ApplyDamage();
        // Added to the due time rather than to now, so frame delays do not build up.
        nextAttackTime += durationBetweenTurn;
        ++attackedTurn;
    }
}

void BuddhaNormalAttack::ApplyDamage() {
    Entity* owner = caster.Get();
    if (owner == nullptr || numOfAttackTurn <= 0) return;
    PlayAtCaster(impactAudio);
    // The guard above keeps this from dividing by zero; a percentDamage of 100 over 2 strikes
    // gives 50 each.
    const float share = percentDamage() / static_cast<float>(numOfAttackTurn);
    ForEachAttackable(
        owner->position(), castRange(), 0, [this, share](Entity* victim, eng::Collider* collider) {
            const Entity* self = caster.Get();
            // An earlier hit in this same search may have removed the caster.
            if (self == nullptr) return false;
            // Only the fighter's main collider counts, so extra colliders do not multiply the
            // damage of a strike.
            if (victim->col.Get() != collider) return true;
            const glm::vec3 origin = self->position();
            // So close, the direction to the victim means little and the cone test could miss it.
            const bool touching = glm::distance(origin, victim->position()) < kBuddhaTouching;
            if (touching || Utils::CheckInCone(origin, self->transform()->forward(),
                                               collider->transform()->position(), affectedAngle))
                Hit(victim, share);
            return true;
        });
}

void BuddhaNormalAttack::StartReleaseDamage() {
    DamageSkill::StartReleaseDamage();
    if (Entity* owner = caster.Get())
        effect = PayloadPool::SpawnFor(effectTemplate.Get(), owner->position(),
                                       owner->transform()->rotation(), kBuddhaEffectSeconds);
}

void BuddhaNormalAttack::OnCancelCast(bool noCooldown) {
    DamageSkill::OnCancelCast(noCooldown);
    PayloadPool::Return(effect);
}
