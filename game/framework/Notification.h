// A message of the notification centre: who posted it, its name and optional data.
#pragma once

#include <any>
#include <string>

#include "engine/core/Runtime.h"

namespace Orvik::Utilities {

struct Notification {
    eng::Ref<eng::Component> sender;
    std::string name;
    std::any data;
};

}  // namespace Orvik::Utilities
