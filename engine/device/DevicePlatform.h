// The platform the game runs on, for build labels and paths that differ by platform.
#pragma once

#include "engine/core/Enum.h"

namespace eng {

enum class DevicePlatform { Linux, Android, IOS, Other };
ENG_ENUM(DevicePlatform, Linux, Android, IOS, Other)

}  // namespace eng
