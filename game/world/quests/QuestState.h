// The state one quest giver shows a quest in for this player: Pending (the
// player may accept it and it is not the active quest), InProgress (it is the
// active quest), Lock (the player's level is below its requiredLevel).
#pragma once

#include <cstdint>

#include "engine/core/Enum.h"

enum class QuestState : int32_t { Pending = 0, InProgress = 1, Lock = 2 };
ENG_ENUM(QuestState, Pending, InProgress, Lock)
