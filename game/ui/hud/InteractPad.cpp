/*
 * Passes the pointer's position on press and drag to the callbacks that are set.
 */
#include "game/ui/hud/InteractPad.h"

#include "engine/ui/PointerEventData.h"

void InteractPad::OnPointerDown(const eng::PointerEventData& e) {
    if (onPointDown) onPointDown(e.position);
}

void InteractPad::OnDrag(const eng::PointerEventData& e) {
    if (onDrag) onDrag(e.position);
}
