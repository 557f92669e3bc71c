// The steps of a monster's state machine.
#pragma once

#include <cstdint>

#include "engine/core/Enum.h"

enum class MonsterState : int32_t { IDLE = 0, MOVING = 1, CASTING = 2, STUNNED = 3, DEAD = 4 };
ENG_ENUM(MonsterState, IDLE, MOVING, CASTING, STUNNED, DEAD)
