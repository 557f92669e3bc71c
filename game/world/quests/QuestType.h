// The kinds of quest a definition can be.
#pragma once

#include <cstdint>

#include "engine/core/Enum.h"

enum class QuestType : int32_t { None = 0, KillQuest = 1 };
ENG_ENUM(QuestType, None, KillQuest)
