// A tappable widget: raises onClick when a press and a release both land on
// it while it is interactable.
#pragma once

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace eng {

class Button : public Selectable, public PointerClickHandler {
    ENG_TYPE(Button, Selectable)
public:
    template <class V>
    void Visit(V& v) {
        Selectable::Visit(v);
        v("onClick", onClick);
    }

    void OnPointerClick(const PointerEventData& e) override;
    // A click as if tapped: nothing happens when not interactable.
    void Click();

    Event<> onClick;
};

}  // namespace eng
