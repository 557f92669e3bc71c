// The stacking family of a status effect.
#pragma once

#include <cstdint>

#include "engine/core/Enum.h"

enum class StatusEffectType : int32_t { HEALING = 0, BURN = 1, POISONED = 2, STUN = 3, FREEZE = 4 };
ENG_ENUM(StatusEffectType, HEALING, BURN, POISONED, STUN, FREEZE)
