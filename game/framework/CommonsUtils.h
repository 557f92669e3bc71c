// Shared helpers of the `Commons` layer.
#pragma once

#include "engine/core/Runtime.h"

namespace Commons {

class Utils {
public:
    // Destroys every child's object, the last child first, at the end of the frame.
    static void RemoveAllChildren(eng::Transform* parent);
};

}  // namespace Commons
