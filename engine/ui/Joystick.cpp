/*
 * Turns one pointer's place on the pad into a vector of length 1 at most and moves the handle to
 * match. The pointer taken on press owns the stick until its own release or a disable. A press is
 * handled as a first drag, so the stick deflects at once.
 */
#include "engine/ui/Joystick.h"

namespace eng {

void Joystick::OnPointerDown(const PointerEventData& e) {
    if (pointerId != kNone) return;
    pointerId = e.pointerId;
    OnDrag(e);
}

void Joystick::OnDrag(const PointerEventData& e) {
    if (e.pointerId != pointerId) return;
    RectTransform* pad = background ? background.Get() : RectTransform::Of(gameObject());
    glm::vec2 local;
    if (!pad->ScreenPointToLocalPoint(e.position, e.pressEventCamera, local)) return;
    Rect r = pad->rect();
    glm::vec2 radius = r.size() * 0.5f;
    if (radius.x <= 0 || radius.y <= 0) return;
    glm::vec2 v = (local - r.center()) / radius;
    float length = glm::length(v);
    // Past the rim only the direction counts: (3, 4) has length 5 and becomes (0.6, 0.8).
    if (length > 1) v /= length;
    input = length > deadZone ? v : glm::vec2(0);
    if (RectTransform* h = handle.Get()) h->SetAnchoredPosition(input * radius * handleRange);
}

void Joystick::OnPointerUp(const PointerEventData& e) {
    if (e.pointerId == pointerId) Release();
}

void Joystick::OnDisable() {
    Release();
}

void Joystick::Release() {
    pointerId = kNone;
    input = glm::vec2(0);
    if (RectTransform* h = handle.Get()) h->SetAnchoredPosition({0, 0});
}

}  // namespace eng
