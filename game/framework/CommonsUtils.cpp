/*
 * Empties a transform of its child objects; a null parent is left alone.
 */
#include "game/framework/CommonsUtils.h"

namespace Commons {

void Utils::RemoveAllChildren(eng::Transform* parent) {
    if (parent == nullptr) return;
    for (int i = parent->childCount() - 1; i >= 0; --i) eng::Destroy(parent->GetChild(i)->gameObject());
}

}  // namespace Commons
