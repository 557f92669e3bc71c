// The languages the game tells apart in the device's settings; any other
// reads as Other.
#pragma once

#include "engine/core/Enum.h"

namespace eng {

enum class DeviceLanguage { English, Spanish, Japanese, Korean, Portuguese, Vietnamese, Other };
ENG_ENUM(DeviceLanguage, English, Spanish, Japanese, Korean, Portuguese, Vietnamese, Other)

}  // namespace eng
