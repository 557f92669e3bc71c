/*
 * Goes through an object's components and keeps the largest wish among the enabled layout items.
 * The first answer is taken as it is, so a negative one is not raised to 0.
 */
#include "engine/ui/LayoutItem.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace eng {

float LayoutItem::PreferredOf(const GameObject* go, RectAxis axis, float fallback) {
    bool found = false;
    float best = 0;
    for (int i = 0; i < go->ComponentCount(); ++i) {
        Component* c = go->ComponentAt(i);
        auto* item = dynamic_cast<LayoutItem*>(c);
        if (item == nullptr || !c->isActiveAndEnabled()) continue;
        best = found ? std::max(best, item->PreferredSize(axis)) : item->PreferredSize(axis);
        found = true;
    }
    return found ? best : fallback;
}

}  // namespace eng
