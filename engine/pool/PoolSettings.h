// Pool settings of one template: how many instances a pool makes ahead of use
// and how many it may make at most. Scene data and game code hand them to a
// named pool (PoolRegistry::AddSettings).
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace eng {

struct PoolSettings {
    Ref<GameObject> templateObject;
    int preload = 0;  // instances made when the settings are applied
    int limit = 0;    // at most this many instances; 0: no limit

    template <class V>
    void Visit(V& v) {
        v("template", templateObject);
        v("preload", preload);
        v("limit", limit);
    }
};

}  // namespace eng
