// The player the game spawns (templates/Player), for suites and benchmarks
// that need the real hero on an island: the game's definitions are loaded
// first when no database is in the scene (the hero's start reads its saved
// items against them), and a base health may replace the template's so a
// long fight cannot end with the hero's death. Saves go to the data folder
// the caller has set.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "game/entities/Health.h"
#include "game/gameplay/GameDatabase.h"
#include "game/player/Player.h"

inline Player* SpawnPlayerTemplate(const glm::vec3& at, int baseHealth = 0) {
    if (GameDatabase::Instance() == nullptr)
        if (auto* db = eng::Resources::Load<eng::GameObject>("GameDatabase")) eng::Instantiate(db);
    auto* tpl = eng::Resources::LoadAsset<eng::GameObject>("templates/Player");
    if (tpl == nullptr) return nullptr;
    eng::GameObject* go = eng::Instantiate(tpl, at, glm::quat(1, 0, 0, 0));
    Player* player = go->GetComponent<Player>();
    // The hero starts (and fills its bars) on the next frame.
    if (player != nullptr && baseHealth > 0 && player->health)
        player->health->baseHealth.baseValue = baseHealth;
    return player;
}
