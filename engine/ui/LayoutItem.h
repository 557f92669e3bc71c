// What layout groups and size fitters ask of a node's content: the size it
// would like along one axis. Labels, images and layout groups answer it.
#pragma once

#include "engine/ui/RectTransform.h"

namespace eng {

class LayoutItem {
public:
    virtual ~LayoutItem() = default;
    virtual float PreferredSize(RectAxis axis) const = 0;

    // The largest wish of the enabled items on `go`; `fallback` when it has none.
    static float PreferredOf(const GameObject* go, RectAxis axis, float fallback);
};

}  // namespace eng
