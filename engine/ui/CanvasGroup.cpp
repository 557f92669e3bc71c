/*
 * Walks from a node up to the top of its tree and combines the settings of the active, enabled
 * groups met on the way. Nothing is cached, so a changed group counts at the next query.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/TypedComponents.h"

namespace eng {

namespace {

template <class Fn>
void ForEachGroup(const GameObject* go, Fn&& fn) {
    for (const Transform* t = go ? go->transform() : nullptr; t != nullptr; t = t->parent())
        TypedComponents::ForEach<CanvasGroup>(t->gameObject(), [&](CanvasGroup* g) {
            // A disabled group is passed over as if absent; it does not stop the walk.
            if (g->isActiveAndEnabled()) fn(*g);
        });
}

}  // namespace

float CanvasGroup::AlphaAt(const GameObject* go) {
    // Nested alphas of 0.5 and 0.5 give 0.25; with no group, or a null node, the result is 1.
    float a = 1;
    ForEachGroup(go, [&](const CanvasGroup& g) { a *= g.alpha(); });
    return a;
}

bool CanvasGroup::InteractableAt(const GameObject* go) {
    bool ok = true;
    ForEachGroup(go, [&](const CanvasGroup& g) { ok = ok && g.interactable; });
    return ok;
}

bool CanvasGroup::BlocksRaycastsAt(const GameObject* go) {
    bool ok = true;
    ForEachGroup(go, [&](const CanvasGroup& g) { ok = ok && g.blocksRaycasts; });
    return ok;
}

}  // namespace eng
