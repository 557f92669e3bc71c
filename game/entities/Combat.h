// The part through which a fighter hurts another: skills name the victim, the
// fraction of damage and the stun; the combat part checks that the hit is
// allowed, computes the damage from the weapon's stat, its mastery, the
// bonuses and the victim's defence, takes it from the victim's health, rolls
// the stun, reports the kill and shows the hit effect and the damage number.
#pragma once

#include <cstdint>

#include "game/entities/BonusProviders.h"
#include "game/entities/Entity.h"
#include "game/entities/EntityComponent.h"
#include "game/entities/EntityEvent.h"
#include "game/entities/ICombatBonus.h"
#include "game/entities/Level.h"
#include "game/entities/LinearFloat.h"
#include "game/entities/LinearInt.h"

class Entity;
class Level;

class Combat : public EntityComponent {
    ENG_TYPE(Combat, EntityComponent)
public:
    eng::Ref<Level> level;
    eng::Ref<Entity> entity;
    // An invincible fighter cannot be attacked.
    bool invincible = false;
    // Not read by the damage formula.
    LinearInt baseDamage{1, 0};
    // Base defence by defence level.
    LinearFloat baseDef{0, 0.0001f};
    // Raised with the victim when a hit of this fighter leaves it at 0 health.
    EntityEvent onKilledEnemy;

    template <class V>
    void Visit(V& v) {
        EntityComponent::Visit(v);
        v("level", level);
        v("entity", entity);
        v("invincible", invincible);
        v("baseDamage", baseDamage);
        v("baseDef", baseDef);
        v("onKilledEnemy", onKilledEnemy);
    }

    float increaseDamage();
    // The weapon's stat plus a third of its mastery level.
    float totalStatDamage();
    // Within [0, 0.5].
    float defense();

    // A stun roll without damage.
    virtual void StunAt(Entity* victim, float stunChance, float stunTime);
    virtual void DealDamageAt(Entity* victim, float percentDamage, float stunChance, float stunTime);

    // The floating number above this fighter's body collider.
    void ShowDamagePopup(int32_t amount);
    void OnReceiveDamage(int32_t amount);

    // Truncated toward zero (saturating, NaN counts as 0), then 10 more.
    static int32_t DamageFromRaw(float raw);

private:
    Entity* Owner() const;
    BonusProviders<ICombatBonus> _bonusComponents;
};

// The entity and its parts refer to each other; see the end of Entity.h.
#include "game/entities/Entity.h"
