/*
 * Spreads a fixed number of hits on one target over the cast. OnCastingStarted resets the count
 * and sets the rhythm, StartReleaseDamage locks and stuns the caster's target, and OnUpdateCasting
 * deals the ticks through ReleaseDamage. They are tied together by currentTarget: no tick is dealt
 * while it is null, and ReleaseDamage clears it once either side is dead.
 */
#include "game/skills/fruits/RushSkill.h"

#include "engine/core/Time.h"
#include "game/entities/Entity.h"
#include "game/entities/Health.h"
#include "game/skills/payloads/PayloadPool.h"

namespace {
// The flurry ends this long before the cast does.
constexpr float kRushLastTickMargin = 0.25f;
constexpr float kRushEffectMargin = 0.5f;

bool RushAlive(const Entity* fighter) {
    return fighter != nullptr && fighter->health && fighter->health->current() > 0;
}
}  // namespace

void RushSkill::OnCastingStarted() {
    DamageSkill::OnCastingStarted();
    // The flurry is this cast's: a target locked by the last one is let go.
    currentTarget = nullptr;
    ticksDealt = 0;
    // A castTime of 2.75 with 5 ticks gives (2.75 - 0.25) / 5 = 0.5 s, so ticks fall due from 0.5
    // to 2.5 s. A count of zero or less skips the division.
    durationBetweenTurn = releaseDamageCount > 0
                              ? (castTime - kRushLastTickMargin) / static_cast<float>(releaseDamageCount)
                              : 0;
    nextAttackTime = eng::Time::time() + durationBetweenTurn;
}

void RushSkill::StartReleaseDamage() {
    DamageSkill::StartReleaseDamage();
    Entity* owner = caster.Get();
    if (owner == nullptr) return;
    // With no ticks to deal no target is locked, which also skips the stun below.
    if (releaseDamageCount > 0) currentTarget = owner->target;
    // The handle is about to be overwritten, so an effect left from an earlier release goes back
    // first.
    PayloadPool::Return(newAttackEffect);
    newAttackEffect = PayloadPool::SpawnFor(attackEffect.Get(),
                                            PayloadPool::AnchorPoint(*owner, EquipmentPosition::RIGHT_HAND),
                                            owner->transform()->rotation(), castTime - kRushEffectMargin);
    PayloadPool::PlayParticles(newAttackEffect.gameObject());
    // A certain stun for the whole cast (the hit's fixed part still hurts).
    if (Entity* target = currentTarget.Get()) Hit(target, 0, 1, castTime);
}

void RushSkill::OnUpdateCasting() {
    DamageSkill::OnUpdateCasting();
    if (currentTarget.Get() == nullptr || ticksDealt >= releaseDamageCount ||
        eng::Time::time() <= nextAttackTime)
        return;
    ++ticksDealt;
    ReleaseDamage();
    // Steps from the due time, not from the current time, so a tick dealt late does not shift the
    // later ones; overdue ticks are made up one per call.
    nextAttackTime += durationBetweenTurn;
}

void RushSkill::ReleaseDamage() {
    Entity* target = currentTarget.Get();
    Entity* owner = caster.Get();
    if (!RushAlive(target) || !RushAlive(owner)) {
        currentTarget = nullptr;
        return;
    }
    PayloadPool::PlaySound(impactAudio, transform());
    const eng::Ref<Entity> held(target);
    // Splits the damage evenly: a percentDamage of 1 over 5 ticks gives 0.2 each. OnUpdateCasting
    // gets here only with a count above zero.
    Hit(target, percentDamage() / static_cast<float>(releaseDamageCount));
    if (const Entity* still = held.Get()) {
        eng::SpawnHandle hit =
            PayloadPool::SpawnFor(hitEffect.Get(), still->position() + PayloadPool::BodyOffset(*still),
                                  owner->transform()->rotation(), hitEffectTime);
        PayloadPool::PlayParticles(hit.gameObject());
    }
}

void RushSkill::OnCancelCast(bool noCooldown) {
    DamageSkill::OnCancelCast(noCooldown);
    if (!noCooldown) PayloadPool::Return(newAttackEffect);
}
