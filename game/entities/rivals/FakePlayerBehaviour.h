// What a rival fighter is after: hunting monsters, visiting the quest giver,
// or leaving through the travel gate.
#pragma once

#include <cstdint>

#include "engine/core/Enum.h"

enum class FakePlayerBehaviour : int32_t { ATTACK_MONSTER = 0, FIND_NPC = 1, MOVE_ANOTHER_ISLAND = 2 };
ENG_ENUM(FakePlayerBehaviour, ATTACK_MONSTER, FIND_NPC, MOVE_ANOTHER_ISLAND)
