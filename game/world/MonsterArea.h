// The monsters placed together in one part of an island. Rival fighters hunt
// the monsters of one normal area at a time; the boss's area is flagged so
// they never go there.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Serialize.h"
#include "game/entities/monsters/Monster.h"

class MonsterArea : public eng::Behaviour {
    ENG_TYPE(MonsterArea, eng::Behaviour)
public:
    std::vector<eng::Ref<Monster>> monsters;
    bool isBossArea = false;

    template <class V>
    void Visit(V& v) {
        eng::Behaviour::Visit(v);
        v("monsters", monsters);
        v("isBossArea", isBossArea);
    }

    // A monster of the area that is alive and has no target, picked uniformly
    // at random; none when no monster qualifies.
    Monster* GetNextMonster() const;
};
