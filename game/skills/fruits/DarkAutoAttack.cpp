/*
 * Start launches a coroutine that waits for the effect pool and a caster, then applies the passive
 * and listens for revivals to apply it again. The wielder is kept in passiveOn, so OnDestroy takes
 * the listener and the effect off the same entity that received them.
 */
#include "game/skills/fruits/DarkAutoAttack.h"

#include "game/data/GameConstant.h"
#include "game/entities/Entity.h"
#include "game/framework/PoolManagerMy.h"

void DarkAutoAttack::Start() {
    SwordNormalAttack::Start();
    StartCoroutine(AddEvent());
}

eng::Routine DarkAutoAttack::AddEvent() {
    auto poolReady = [] { return PoolManagerMy::Exists(GameConstant::GAMEEFFECT_POOL); };
    co_await eng::Until(poolReady);
    auto casterSet = [this] { return caster.Get() != nullptr; };
    co_await eng::Until(casterSet);
    Entity* owner = caster.Get();
    passiveOn = owner;
    ApplyPassive();
    // The listener holds a reference it can check, not a bare pointer to the skill.
    eng::Ref<DarkAutoAttack> self(this);
    reviveListener = owner->onRevive.AddListener([self] {
        if (DarkAutoAttack* skill = self.Get()) skill->ApplyPassive();
    });
}

void DarkAutoAttack::ApplyPassive() {
    Entity* owner = passiveOn.Get();
    if (owner == nullptr) return;
    if (StatusEffectHandler* effects = owner->statusEffectHandler.Get())
        effects->ApplyEffect(statusEffect.Get());
}

void DarkAutoAttack::OnDestroy() {
    Entity* owner = passiveOn.Get();
    // Still empty if the weapon goes before both waits are over; there is then nothing to undo.
    if (owner != nullptr) {
        owner->onRevive.RemoveListener(reviveListener);
        // Only the passive goes: the wielder's other effects (a burn, a buff)
        // are not this weapon's to end.
        if (StatusEffectHandler* effects = owner->statusEffectHandler.Get()) {
            // A copy, so that removing effects cannot disturb the list being walked.
            const std::vector<StatusEffect> running = effects->statusEffects;
            for (const StatusEffect& e : running)
                if (e.data.Get() == statusEffect.Get()) effects->RemoveEffect(e);
        }
    }
    SwordNormalAttack::OnDestroy();
}
