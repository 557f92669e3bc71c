/*
 * Runs the pounce as a small timetable that starts at contact. OnCastingStarted clears the
 * timetable and starts the dash, OnContact fills it in and strikes the first blow, and
 * OnUpdateCasting strikes the rest and then cancels the cast. Until contact both times are
 * infinite, so no update can strike or end the cast. The smoke and attack effects are held by
 * handles and given back on finish, on cancel and before a new cast.
 */
#include "game/skills/styles/BeastOwlPounceSkill.h"

#include <numeric>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/entities/Entity.h"
#include "game/skills/payloads/PayloadPool.h"

void BeastOwlPounceSkill::OnFieldsRead() {
    const int scheduled = static_cast<int>(durationBetweenTurn.size());
    if (numOfAttackTurn <= scheduled) return;
    // Only the template itself says so; its copies inherit the cut value.
    const eng::GameObject* root = transform()->root()->gameObject();
    if (root != nullptr && root->IsTemplate())
        eng::Log::Error(root->ResourcePath() + ": " + TypeName() + " field \"durationBetweenTurn\" has " +
                        std::to_string(scheduled) + " entries, fewer than numOfAttackTurn " +
                        std::to_string(numOfAttackTurn) + "; the pounce strikes " +
                        std::to_string(scheduled) + " times");
    // Keeps every hit backed by an entry: 5 hits with 3 entries become 3, and an empty schedule
    // leaves 0. Extra entries are kept, and they lengthen the cast.
    numOfAttackTurn = scheduled;
}

void BeastOwlPounceSkill::OnCastingStarted() {
    DashToContactSkill::OnCastingStarted();
    nextAttackTime = kNever;
    lastAttackTime = kNever;
    attackedTurn = 0;
    // Must come before the spawn below, which overwrites the smoke handle.
    ReturnEffects();
    if (Entity* owner = caster.Get())
        smokeEffect =
            PayloadPool::Spawn(smokeTemplate.Get(), owner->position(), owner->transform()->rotation());
    StartDash();
}

void BeastOwlPounceSkill::OnContact(Entity*) {
    Entity* owner = caster.Get();
    if (owner == nullptr) return;
    PayloadPool::Return(attackEffect);
    attackEffect =
        PayloadPool::Spawn(attackEffectTemplate.Get(), owner->position(), owner->transform()->rotation());
    const double now = eng::Time::time();
    // The sum covers the wait after the last hit too. With 0.3, 0.3 and 0.4 the hits fall at 0,
    // 0.3 and 0.6 s after contact, and the cast ends after 1 s.
    const float schedule = std::accumulate(durationBetweenTurn.begin(), durationBetweenTurn.end(), 0.0f);
    lastAttackTime = now + schedule;
    // The contact hit counts as the first turn, so OnUpdateCasting has numOfAttackTurn - 1 left to
    // strike.
    attackedTurn = 1;
    nextAttackTime = now + (durationBetweenTurn.empty() ? 0.0f : durationBetweenTurn[0]);
    ApplyDamage();
}

void BeastOwlPounceSkill::OnUpdateCasting() {
    DashToContactSkill::OnUpdateCasting();
    const double now = eng::Time::time();
    if (now > nextAttackTime && attackedTurn < numOfAttackTurn) {
        ApplyDamage();
        // Read before the increment: after the second hit attackedTurn is still 1, which picks
        // entry 1, the wait before the third.
        const size_t entry = static_cast<size_t>(attackedTurn);
        nextAttackTime += entry < durationBetweenTurn.size() ? durationBetweenTurn[entry] : 0.0f;
        ++attackedTurn;
    }
    if (now > lastAttackTime) CancelOwnCast();
}

void BeastOwlPounceSkill::ApplyDamage() {
    Entity* owner = caster.Get();
    if (owner == nullptr) return;
    // The count can be 0 after OnFieldsRead cut it to an empty schedule; the contact blow then
    // carries no damage.
    const float share = numOfAttackTurn > 0 ? percentDamage() / static_cast<float>(numOfAttackTurn) : 0.0f;
    ForEachAttackable(owner->position(), castRange(), affectedAngle,
                      [this, share](Entity* victim, eng::Collider*) {
                          Hit(victim, share);
                          return true;
                      });
}

void BeastOwlPounceSkill::OnFinishCast() {
    DashToContactSkill::OnFinishCast();
    ReturnEffects();
}

void BeastOwlPounceSkill::OnCancelCast(bool noCooldown) {
    DashToContactSkill::OnCancelCast(noCooldown);
    ReturnEffects();
}

void BeastOwlPounceSkill::ReturnEffects() {
    PayloadPool::Return(smokeEffect);
    PayloadPool::Return(attackEffect);
}
