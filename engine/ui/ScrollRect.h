// A scrolled view: dragging moves its content along the axes it allows,
// kept within the viewport (the content's top stays at the viewport's top
// when the content is the smaller).
#pragma once

#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectTransform.h"

namespace eng {

class ScrollRect final : public Behaviour,
                         public BeginDragHandler,
                         public DragHandler,
                         public EndDragHandler {
    ENG_TYPE(ScrollRect, Behaviour)
public:
    template <class V>
    void Visit(V& v) {
        Behaviour::Visit(v);
        v("content", content);
        v("viewport", viewport);
        v("horizontal", horizontal);
        v("vertical", vertical);
    }

    // Scroll position along an axis: 0 at the left or bottom end of the
    // content, 1 at the right or top; 0 when the content fits the view.
    float NormalizedPosition(RectAxis axis) const;
    void SetNormalizedPosition(RectAxis axis, float value);

    void OnBeginDrag(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnEndDrag(const PointerEventData& e) override;

    Ref<RectTransform> content;
    // The visible area; the scroll view's own rectangle when unset.
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;

private:
    RectTransform* View() const;
    void Clamp();
    // The content's corners in the view's space.
    Rect ContentInView() const;
    bool dragging = false;
    glm::vec2 pointerStart{0};
    glm::vec2 contentStart{0};
};

}  // namespace eng
