// A computer-driven rival fighter of the current island. The game manager
// spawns it on its island's map and pauses it when travel starts. It attacks
// only monsters, and the combat rules scale its damage down with a floor set
// by its island; its roaming and hunting join it with the rival fighters.
#pragma once

#include "game/entities/Entity.h"
#include "game/gameplay/Map.h"
#include "game/gameplay/MonsterArea.h"

class FakePlayer : public Entity {
    ENG_TYPE(FakePlayer, Entity)
public:
    // Set when travel starts: the fighter stops acting.
    bool forcePause = false;
    eng::Ref<Map> map;
    // The monster area being hunted.
    eng::Ref<MonsterArea> currentArea;

    template <class V>
    void Visit(V& v) {
        Entity::Visit(v);
        v("forcePause", forcePause);
        v("map", map);
        v("currentArea", currentArea);
    }

    bool CanAttack(Entity* victim) override;
};
