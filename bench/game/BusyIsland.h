// The busy Island1 both island benchmarks measure: its own monsters and more
// of its camps' kinds up to 60 (or as many as a run asks), and 10 rival fighters.
#pragma once

#include <cmath>
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "game/entities/monsters/Monster.h"
#include "game/world/Map.h"
#include "game/world/MonsterArea.h"

namespace busy {

constexpr int kFighters = 10;
constexpr int kMonsters = 60;

// More of each camp's own kind on a ring around the camp's centre, up to
// `wanted` on the island; fewer asked, the last of the camps' own go. False
// without two normal camps.
inline bool AddMonsters(Map& map, int wanted = kMonsters) {
    std::vector<MonsterArea*> camps = map.GetNormalMonsterAreaList();
    if (camps.size() < 2) return false;
    int count = 0;
    for (const MonsterAreaEntry& entry : map.monterAreas)
        count += static_cast<int>(entry.area->monsters.size());
    for (auto entry = map.monterAreas.rbegin(); entry != map.monterAreas.rend() && count > wanted; ++entry) {
        std::vector<eng::Ref<Monster>>& list = entry->area->monsters;
        while (count > wanted && list.size() > 1) {
            if (Monster* m = list.back().Get()) eng::DestroyImmediate(m->gameObject());
            list.pop_back();
            --count;
        }
    }
    for (int i = 0; count < wanted; ++i, ++count) {
        MonsterArea* camp = camps[static_cast<size_t>(i) % camps.size()];
        Monster* kind = camp->monsters.front().Get();
        const float angle = static_cast<float>(i) * 2.4f;
        const float radius = 2.0f + static_cast<float>(i % 4);
        const glm::vec3 at =
            camp->transform()->position() + glm::vec3(std::cos(angle), 0, std::sin(angle)) * radius;
        eng::GameObject* made =
            eng::Instantiate(kind->gameObject(), at, kind->transform()->rotation(), camp->transform());
        camp->monsters.emplace_back(made->GetComponent<Monster>());
    }
    return true;
}

}  // namespace busy
