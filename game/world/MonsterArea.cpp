/*
 * Picks a monster by first gathering the living ones without a target, then drawing from that
 * list, so the others never use up a draw.
 */
#include "game/world/MonsterArea.h"

#include "engine/core/Random.h"

Monster* MonsterArea::GetNextMonster() const {
    std::vector<Monster*> free;
    for (const eng::Ref<Monster>& ref : monsters)
        if (Monster* m = ref.Get(); m != nullptr && m->alive() && m->target.Get() == nullptr)
            free.push_back(m);
    if (free.empty()) return nullptr;
    return free[static_cast<size_t>(eng::Random::Index(static_cast<int>(free.size())))];
}
