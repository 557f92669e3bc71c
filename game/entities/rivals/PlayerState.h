// The steps of a rival fighter's state machine (TELEPORTING is never entered).
#pragma once

#include <cstdint>

#include "engine/core/Enum.h"

enum class PlayerState : int32_t {
    IDLE = 0,
    MOVING = 1,
    CASTING = 2,
    STUNNED = 3,
    DEAD = 4,
    TELEPORTING = 5
};
ENG_ENUM(PlayerState, IDLE, MOVING, CASTING, STUNNED, DEAD, TELEPORTING)
