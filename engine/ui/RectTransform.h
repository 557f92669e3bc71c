// The rectangle of a UI node, placed in its parent's rectangle by anchors, a
// pivot, an anchored position and a size delta. It sits beside the object's
// Transform and writes its local position; a world-position write on the
// Transform is read back as a new anchored position. When the parent's
// rectangle changes, the node keeps its anchored position and so moves with
// its anchors. In panel data the anchored position places the node (a
// Transform position beside it is overridden). Every widget, layout group
// and canvas works through one.
#pragma once

#include <array>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/core/Serialize.h"
#include "engine/ui/Rect.h"
#include "engine/ui/ViewCamera.h"

namespace eng {

enum class RectAxis { Horizontal = 0, Vertical = 1 };

class RectTransform final : public Component {
    ENG_TYPE(RectTransform, Component)
public:
    template <class V>
    void Visit(V& v) {
        if constexpr (std::is_same_v<V, JsonFieldWriter>) anchored = anchoredPosition();
        v("anchorMin", minAnchor);
        v("anchorMax", maxAnchor);
        v("pivot", pivotPoint);
        v("anchoredPosition", anchored);
        v("sizeDelta", delta);
        if constexpr (std::is_same_v<V, JsonFieldReader>) placed = false;
    }

    // The node's rect transform, added when it has none.
    static RectTransform* Of(GameObject* go);

    // The UI lays out again after any write to a rectangle's Transform.
    void Awake() override;

    glm::vec2 anchorMin() const { return minAnchor; }
    glm::vec2 anchorMax() const { return maxAnchor; }
    glm::vec2 pivot() const { return pivotPoint; }
    void SetAnchorMin(glm::vec2 a);
    void SetAnchorMax(glm::vec2 a);
    void SetAnchors(glm::vec2 min, glm::vec2 max);
    // Keeps the anchored position, so the rectangle moves about the pivot.
    void SetPivot(glm::vec2 p);

    // Position of the pivot relative to the anchors' reference point, in the
    // parent's units.
    glm::vec2 anchoredPosition() const;
    void SetAnchoredPosition(glm::vec2 p);
    glm::vec2 sizeDelta() const { return delta; }
    void SetSizeDelta(glm::vec2 d);
    // Lower-left and upper-right corners relative to the anchors.
    glm::vec2 offsetMin() const;
    glm::vec2 offsetMax() const;
    void SetOffsetMin(glm::vec2 o);
    void SetOffsetMax(glm::vec2 o);
    // Width or height, keeping the anchors and growing about the pivot.
    void SetSizeWithCurrentAnchors(RectAxis axis, float size);

    // The rectangle in the node's own space (the pivot at the origin).
    Rect rect() const;
    glm::vec2 size() const { return rect().size(); }
    // Lower-left, upper-left, upper-right, lower-right.
    std::array<glm::vec3, 4> GetWorldCorners() const;
    // Screen-space bounds of the corners seen through `camera` (null: a
    // screen-space overlay, where world units are pixels).
    Rect ScreenRect(const ViewCamera* camera) const;

    // Where a screen point falls on this node's plane, in its own space;
    // false when the view ray misses the plane.
    bool ScreenPointToLocalPoint(glm::vec2 screen, const ViewCamera* camera, glm::vec2& local) const;
    bool ContainsScreenPoint(glm::vec2 screen, const ViewCamera* camera) const;
    static glm::vec2 WorldToScreenPoint(const ViewCamera* camera, const glm::vec3& world);

    // Brings this node (and its parents) up to date with their parents' rectangles now.
    void ForceUpdate() { Sync(); }

    // ---- layout internals ----
    // Makes the local position follow the anchors in the parent's rectangle
    // (null when the parent has none); parents must be current.
    void SyncSelf(const Rect* parentRect);
    // The node's rectangle inside a parent rectangle (null: none).
    Rect RectIn(const Rect* parentRect) const;
    RectTransform* parentRect() const;

private:
    void Sync() const;
    glm::vec2 ParentSize() const;
    glm::vec2 AnchorReference(const Rect* parentRect) const;

    glm::vec2 minAnchor{0.5f};
    glm::vec2 maxAnchor{0.5f};
    glm::vec2 pivotPoint{0.5f};
    mutable glm::vec2 anchored{0};  // the truth only until placed
    glm::vec2 delta{100};

    // The anchor reference the local position was last placed against, and
    // the parent it belonged to.
    mutable bool placed = false;
    mutable glm::vec2 placedRef{0};
    mutable uint64_t placedParentId = 0;
    mutable uint64_t parentCacheId = 0;
    mutable Ref<RectTransform> parentCache;
};

}  // namespace eng
