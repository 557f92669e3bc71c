// Start state of a service manager.
#pragma once

#include "engine/core/Enum.h"

namespace Orvik::Utilities {

enum class ManagerStatus : int32_t { Idle = 0, Starting = 1, Finished = 2 };
ENG_ENUM(ManagerStatus, Idle, Starting, Finished)

}  // namespace Orvik::Utilities
