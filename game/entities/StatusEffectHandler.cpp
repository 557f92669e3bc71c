/*
 * Keeps the list of effects running on a fighter and answers bonus queries by summing over it at
 * the time of the call. ApplyEffect adds an entry with its particle, and Update, OnDeath and the
 * stacking rule all take entries out through RemoveEffect, which also returns the particle to its
 * pool. Entries are matched by serial number, so loops that remove work on a copy of the list.
 */
#include "game/entities/StatusEffectHandler.h"

#include <algorithm>

#include "engine/core/Numeric.h"
#include "engine/core/Transform.h"
#include "game/data/GameConstant.h"
#include "game/framework/PoolManagerMy.h"
#include "game/framework/Utils.h"

namespace {

// An empty list gives zero. R is chosen by the caller, so whole-number bonuses can be added in a
// wider type than they are stored in.
template <class R, class Fn>
R SumOf(const std::vector<StatusEffect>& effects, Fn&& field) {
    R total{};
    for (const StatusEffect& e : effects) total += field(e);
    return total;
}

}  // namespace

void StatusEffectHandler::ApplyEffect(StatusEffectData* data) {
    const Entity* owner = entity ? entity.Get() : GetComponent<Entity>();
    if (data == nullptr || owner == nullptr || !owner->alive()) return;
    // The chance is rolled before the stacking rule, so a failed roll leaves a running effect of
    // the same type untouched.
    if (!Utils::GetResultFromProbility(data->effectProb)) return;
    // HEALING and POISONED effects pile up without limit, and their bonuses add together.
    if (data->type != StatusEffectType::HEALING && data->type != StatusEffectType::POISONED) {
        // Of one of these types only the effect that ends last is kept.
        bool longerRuns = false;
        // A copy, because RemoveEffect erases from statusEffects while this loop runs.
        const std::vector<StatusEffect> running = statusEffects;
        for (const StatusEffect& e : running) {
            const StatusEffectData* d = e.data.Get();
            if (d == nullptr || d->type != data->type) continue;
            // A burn with 2 seconds left gives way to a new one of 5 seconds. With 5 or more left
            // it stays and the new one is dropped, so a tie favours the running effect.
            if (e.RemainingTime() < data->lifeTime)
                RemoveEffect(e);
            else
                longerRuns = true;
        }
        if (longerRuns) return;
    }
    // The handle stays empty when there is no particle, chest point or pool. The effect is still
    // recorded and its bonuses count.
    eng::SpawnHandle particle;
    eng::Transform* chest = owner->chessBody.Get();
    eng::Pool* pool = PoolManagerMy::Get(GameConstant::GAMEEFFECT_POOL);
    if (data->skillEffect && chest != nullptr && pool != nullptr) {
        particle = pool->Spawn(data->skillEffect.Get(), chest->position(), transform()->rotation(), chest);
        if (eng::Transform* t = particle.transform()) t->SetLocalScale({1, 1, 1});
    }
    // The serial rises with each application, so two entries sharing one definition can be removed
    // separately.
    statusEffects.emplace_back(data, particle, nextSerial++);
}

void StatusEffectHandler::RemoveEffect(const StatusEffect& effect) {
    if (effect.effectParticle.IsOut())
        if (eng::Pool* pool = PoolManagerMy::Get(GameConstant::GAMEEFFECT_POOL))
            pool->Despawn(effect.effectParticle);
    // Equality compares serials, so a copy finds its original, and an effect already removed is
    // simply not found.
    auto it = std::find(statusEffects.begin(), statusEffects.end(), effect);
    if (it != statusEffects.end()) statusEffects.erase(it);
}

void StatusEffectHandler::RemoveEffect() {
    const std::vector<StatusEffect> running = statusEffects;
    for (const StatusEffect& e : running) RemoveEffect(e);
}

void StatusEffectHandler::OnDeath() {
    RemoveEffect();
}

void StatusEffectHandler::Update() {
    const std::vector<StatusEffect> running = statusEffects;
    // An ended effect still counts in the sums until this runs.
    for (const StatusEffect& e : running)
        if (e.RemainingTime() == 0) RemoveEffect(e);
}

float StatusEffectHandler::GetDamageBonus() {
    return SumOf<float>(statusEffects, [](const StatusEffect& e) { return e.damageBonus(); });
}
float StatusEffectHandler::GetDefenseBonus() {
    return SumOf<float>(statusEffects, [](const StatusEffect& e) { return e.defenseBonus(); });
}
// The bonus is a flat sum that ignores the base value. Adding in 64 bits keeps large bonuses from
// wrapping before the result is narrowed to int.
int StatusEffectHandler::GetHealthBonus(int) {
    return eng::SaturateToInt(
        SumOf<int64_t>(statusEffects, [](const StatusEffect& e) -> int64_t { return e.healthMaxBonus(); }));
}
float StatusEffectHandler::GetHealthRecoveryBonus() {
    return SumOf<float>(statusEffects, [](const StatusEffect& e) { return e.healthPercentPerSecondBonus(); });
}
int StatusEffectHandler::GetManaBonus(int) {
    return eng::SaturateToInt(
        SumOf<int64_t>(statusEffects, [](const StatusEffect& e) -> int64_t { return e.manaMaxBonus(); }));
}
float StatusEffectHandler::GetManaRecoveryBonus() {
    return SumOf<float>(statusEffects, [](const StatusEffect& e) { return e.manaPercentPerSecondBonus(); });
}
float StatusEffectHandler::GetSpeedBonus() {
    return SumOf<float>(statusEffects, [](const StatusEffect& e) { return e.speedBonus(); });
}
