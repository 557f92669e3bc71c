// Alpha, interactivity and hit-test blocking for a whole subtree: children
// inherit the product of the alphas above them and are interactable or hit
// only when every group above allows it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Serialize.h"

namespace eng {

class CanvasGroup final : public Behaviour {
    ENG_TYPE(CanvasGroup, Behaviour)
public:
    template <class V>
    void Visit(V& v) {
        Behaviour::Visit(v);
        v("alpha", groupAlpha);
        v("interactable", interactable);
        v("blocksRaycasts", blocksRaycasts);
    }

    float alpha() const { return groupAlpha; }
    void SetAlpha(float a) { groupAlpha = a; }

    // What the groups at and above `go` allow.
    static float AlphaAt(const GameObject* go);
    static bool InteractableAt(const GameObject* go);
    static bool BlocksRaycastsAt(const GameObject* go);

    bool interactable = true;
    bool blocksRaycasts = true;

private:
    float groupAlpha = 1;
};

}  // namespace eng
