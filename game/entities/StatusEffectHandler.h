// The timed effects on one fighter: applies them with the stacking rule of
// their type, removes them when they end and all of them at death, and
// offers the live sums of their bonuses to the fighter's bars, combat and
// movement. Skills call it on victims and on their caster.
#pragma once

#include <cstdint>
#include <vector>

#include "game/entities/Entity.h"
#include "game/entities/ICombatBonus.h"
#include "game/entities/IHealthBonus.h"
#include "game/entities/IManaBonus.h"
#include "game/entities/IMovementBonus.h"
#include "game/entities/StatusEffect.h"

class StatusEffectHandler : public eng::Behaviour,
                            public ICombatBonus,
                            public IHealthBonus,
                            public IManaBonus,
                            public IMovementBonus {
    ENG_TYPE(StatusEffectHandler, eng::Behaviour)
public:
    eng::Ref<Entity> entity;
    // In application order.
    std::vector<StatusEffect> statusEffects;
    std::vector<eng::Ref<StatusEffectData>> datas;

    template <class V>
    void Visit(V& v) {
        eng::Behaviour::Visit(v);
        v("entity", entity);
        v("datas", datas);
    }

    void ApplyEffect(StatusEffectData* data);
    void RemoveEffect(const StatusEffect& effect);
    void RemoveEffect();
    void OnDeath();

    float GetDamageBonus() override;
    float GetDefenseBonus() override;
    int GetHealthBonus(int baseHealth) override;
    float GetHealthRecoveryBonus() override;
    int GetManaBonus(int baseMana) override;
    float GetManaRecoveryBonus() override;
    float GetSpeedBonus() override;

    void Update() override;

private:
    uint64_t nextSerial = 1;
};
