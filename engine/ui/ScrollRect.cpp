/*
 * Moves a content rectangle under a dragging pointer and converts its place to and from a 0..1
 * scroll position. A drag records the pointer in the view's space and the content's anchored
 * position, and each move is worked out afresh from those two. The limits are then applied by
 * comparing both rectangles in the view's space.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <glm/common.hpp>

#include "engine/core/Transform.h"

namespace eng {

RectTransform* ScrollRect::View() const {
    if (RectTransform* v = viewport.Get()) return v;
    return RectTransform::Of(gameObject());
}

void ScrollRect::OnBeginDrag(const PointerEventData& e) {
    RectTransform* c = content.Get();
    if (c == nullptr || !isActiveAndEnabled()) return;
    // From where the finger went down, so the content stays under it.
    if (!View()->ScreenPointToLocalPoint(e.pressPosition, e.pressEventCamera, pointerStart)) return;
    contentStart = c->anchoredPosition();
    dragging = true;
}

void ScrollRect::OnDrag(const PointerEventData& e) {
    RectTransform* c = content.Get();
    if (!dragging || c == nullptr) return;
    glm::vec2 local;
    if (!View()->ScreenPointToLocalPoint(e.position, e.pressEventCamera, local)) return;
    // Measured in the view's space because the content itself moves during the drag. Counting from
    // the start, not the last event, means a pointer pulled past the limit must come back the same
    // distance before the content follows.
    glm::vec2 moved = local - pointerStart;
    if (!horizontal) moved.x = 0;
    if (!vertical) moved.y = 0;
    glm::vec2 next = contentStart + moved;
    // A locked axis takes its present value, so a position set by other code during the drag is
    // kept.
    if (!horizontal) next.x = c->anchoredPosition().x;
    if (!vertical) next.y = c->anchoredPosition().y;
    c->SetAnchoredPosition(next);
    Clamp();
}

void ScrollRect::OnEndDrag(const PointerEventData&) {
    dragging = false;
}

Rect ScrollRect::ContentInView() const {
    auto corners = content->GetWorldCorners();
    const Transform* view = View()->transform();
    // Two opposite corners bound the content only while it is not rotated relative to the view.
    return Rect::MinMax(glm::vec2(view->InverseTransformPoint(corners[0])),
                        glm::vec2(view->InverseTransformPoint(corners[2])));
}

float ScrollRect::NormalizedPosition(RectAxis axis) const {
    if (!content) return 0;
    int i = static_cast<int>(axis);
    Rect c = ContentInView();
    Rect v = View()->rect();
    float room = c.size()[i] - v.size()[i];
    if (room <= 0) return 0;
    // For a view from 0 to 100 and content from -50 to 250, room is 200 and the result is (0 + 50)
    // / 200 = 0.25.
    return std::clamp((v.min()[i] - c.min()[i]) / room, 0.0f, 1.0f);
}

void ScrollRect::SetNormalizedPosition(RectAxis axis, float value) {
    RectTransform* c = content.Get();
    if (c == nullptr) return;
    int i = static_cast<int>(axis);
    Rect in = ContentInView();
    Rect v = View()->rect();
    float room = in.size()[i] - v.size()[i];
    if (room <= 0) return;
    glm::vec2 p = c->anchoredPosition();
    // The inverse of NormalizedPosition: in that example 0.25 puts the content's lower edge at 0 -
    // 0.25 * 200 = -50, and the anchored position moves by the difference from where that edge is
    // now.
    p[i] += (v.min()[i] - std::clamp(value, 0.0f, 1.0f) * room) - in.min()[i];
    c->SetAnchoredPosition(p);
}

// Needs content to be set; OnDrag checks it first.
void ScrollRect::Clamp() {
    RectTransform* c = content.Get();
    Rect v = View()->rect();
    Rect in = ContentInView();
    glm::vec2 lo = in.min(), hi = in.max();
    glm::vec2 shift(0);
    for (int axis = 0; axis < 2; ++axis) {
        if (axis == 0 ? !horizontal : !vertical) continue;
        float size = hi[axis] - lo[axis];
        if (size <= v.size()[axis]) {
            // Smaller than the view: x keeps to the left, y to the top.
            shift[axis] = axis == 0 ? v.min()[axis] - lo[axis] : v.max()[axis] - hi[axis];
        } else if (lo[axis] > v.min()[axis]) {
            // Larger content may leave no gap at either end, and only one end can have a gap at a
            // time. Content from 10 to 310 over a view starting at 0 shifts by -10.
            shift[axis] = v.min()[axis] - lo[axis];
        } else if (hi[axis] < v.max()[axis]) {
            shift[axis] = v.max()[axis] - hi[axis];
        }
    }
    if (shift != glm::vec2(0)) c->SetAnchoredPosition(c->anchoredPosition() + shift);
}

}  // namespace eng
