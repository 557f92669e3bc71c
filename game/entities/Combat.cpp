/*
 * Turns one hit into lost health and its consequences. DealDamageAt asks the owning entity's
 * CanAttack, multiplies stat, fraction and bonus factor, writes the result to the victim's health,
 * and then rolls the stun, reports a kill, wakes the victim's aggro and shows the effects. StunAt
 * takes the same path without the damage. Bonuses and defence are summed anew from the bonus
 * components on each hit.
 */
#include "game/entities/Combat.h"

#include <algorithm>

#include "engine/core/Numeric.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/entities/Entity.h"
#include "game/entities/rivals/FakePlayer.h"
#include "game/framework/Utils.h"
#include "game/gameplay/EffectManager.h"
#include "game/items/Weapon.h"
#include "game/player/Player.h"
#include "game/world/Map.h"

namespace {

// Also caps the map floor in DealDamageAt, because std::clamp needs a low end that is not above
// its high end.
constexpr int32_t kRivalDamageCap = 999999999;

bool IsPlayer(const Entity* e) {
    return dynamic_cast<const Player*>(e) != nullptr;
}

}  // namespace

// The linked entity comes first; the one on this object stands in when the link is empty.
Entity* Combat::Owner() const {
    return entity ? entity.Get() : GetComponent<Entity>();
}

float Combat::increaseDamage() {
    return _bonusComponents.Sum<float>(*this, [](ICombatBonus& b) { return b.GetDamageBonus(); });
}

// Stat 50 with mastery 10 gives 50 + 10 / 3 = 53. Without equipment the result is 0.
float Combat::totalStatDamage() {
    const Entity* owner = Owner();
    const Equipment* equipment = owner ? owner->equipment.Get() : nullptr;
    if (equipment == nullptr) return 0;
    const Weapon* weapon = equipment->weaponInUse();
    const Level* mastery = weapon ? weapon->masteryLevel.Get() : nullptr;
    const int masteryLevel = mastery ? mastery->current : 0;
    return static_cast<float>(eng::SaturatingAdd(equipment->weaponBaseStat(), masteryLevel / 3));
}

float Combat::defense() {
    const float bonus =
        _bonusComponents.Sum<float>(*this, [](ICombatBonus& b) { return b.GetDefenseBonus(); });
    const float base = baseDef.Get(level ? level->defenseLevel() : 1);
    // NaN counts as no defence.
    const float sum = bonus + base;
    return sum > 0 ? std::min(sum, 0.5f) : 0.0f;
}

// A raw 12.9 becomes 12 and then 22; a raw 0 still deals 10.
int32_t Combat::DamageFromRaw(float raw) {
    return eng::SaturatingAdd(eng::TruncToInt(static_cast<double>(raw)), 10);
}

void Combat::DealDamageAt(Entity* victim, float percentDamage, float stunChance, float stunTime) {
    Entity* attacker = Owner();
    if (attacker == nullptr || !attacker->CanAttack(victim)) return;
    Combat* victimCombat = victim->combat.Get();
    const float victimDefense = victimCombat ? victimCombat->defense() : 0.0f;
    // Bonus 0.5 against defence 0.25 gives 1.25; with stat 100 and percentDamage 2 the raw damage
    // is 250, dealt as 260. The lower bound of 0 keeps negative bonuses from healing the victim.
    const float factor = std::max(1 + increaseDamage() - victimDefense, 0.0f);
    const float raw = totalStatDamage() * percentDamage * factor;
    int32_t damage = DamageFromRaw(raw);
    if (const auto* rival = dynamic_cast<const FakePlayer*>(attacker)) {
        // A rival deals a tenth, but at least twice the map's index: 260 becomes 26, and on index
        // 20 it is raised to 40.
        damage = eng::TruncToInt(static_cast<double>(static_cast<float>(damage) / 10.0f));
        const Map* map = rival->map.Get();
        const int32_t floor = eng::SaturatingMul(2, map ? map->index : 0);
        damage = std::clamp(damage, std::min(floor, kRivalDamageCap), kRivalDamageCap);
    }
    if (Health* h = victim->health.Get()) h->SetCurrent(eng::SaturatingSub(h->current(), damage));
    // Rolled after the damage, since Entity::Stun ignores a victim this hit has killed.
    if (Utils::GetResultFromProbility(stunChance)) victim->Stun(stunTime);
    const Health* after = victim->health.Get();
    // Health is looked up again because its events have just run; a missing one counts as a kill.
    if (after == nullptr || after->_current == 0) onKilledEnemy.Invoke(victim);
    victim->OnAggro(attacker);
    const double now = eng::Time::time();
    attacker->lastCombatTime = now;
    victim->lastCombatTime = now;
    if (EffectManager* effects = EffectManager::Instance.Get()) {
        glm::vec3 from = attacker->position();
        if (attacker->col) from += attacker->col->center();
        const glm::vec3 at = victim->col ? victim->col->ClosestPoint(from) : victim->center();
        effects->ShowBeAttackEffect(at);
    }
    // Fights without the player show no numbers.
    if ((IsPlayer(victim) || IsPlayer(attacker)) && victimCombat != nullptr)
        victimCombat->ShowDamagePopup(damage);
}

void Combat::StunAt(Entity* victim, float stunChance, float stunTime) {
    Entity* attacker = Owner();
    if (attacker == nullptr || !attacker->CanAttack(victim)) return;
    if (Utils::GetResultFromProbility(stunChance)) victim->Stun(stunTime);
    // Aggro and combat times follow even when the stun roll fails.
    victim->OnAggro(attacker);
    const double now = eng::Time::time();
    attacker->lastCombatTime = now;
    victim->lastCombatTime = now;
}

void Combat::ShowDamagePopup(int32_t amount) {
    EffectManager* effects = EffectManager::Instance.Get();
    const Entity* owner = Owner();
    if (effects == nullptr || owner == nullptr) return;
    effects->ShowTextDamage(owner->top(), amount, IsPlayer(owner));
}

void Combat::OnReceiveDamage(int32_t amount) {
    ShowDamagePopup(amount);
}
