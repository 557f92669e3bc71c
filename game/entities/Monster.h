// A monster: it attacks everything that is not a monster. It reads its level,
// health, timers, ranges and rewards from its definition; its state machine
// and respawn join it with the monsters' behaviour.
#pragma once

#include <string>

#include "game/data/LanguageantIndex.h"
#include "game/data/MonsterStat.h"
#include "game/entities/Entity.h"

class Monster : public Entity {
    ENG_TYPE(Monster, Entity)
public:
    eng::Ref<MonsterStat> monsterStat;
    bool useOnlyNormalAttack = false;
    LanguageantIndex monsterTranslateName = LanguageantIndex::loading;
    // The item name of the monster's weapon (its normal attack); the
    // equipment gives it the item once weapons exist for monsters.
    std::string weaponName;

    template <class V>
    void Visit(V& v) {
        Entity::Visit(v);
        v("monsterStat", monsterStat);
        v("useOnlyNormalAttack", useOnlyNormalAttack);
        v("monsterTranslateName", monsterTranslateName);
        v("weaponName", weaponName);
    }

    bool CanAttack(Entity* victim) override;
};
