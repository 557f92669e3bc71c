/*
 * Derives a node's rectangle from its anchors, pivot, size delta and parent, and keeps the
 * Transform's local position in step. The rectangle is worked out anew on each call; the anchored
 * position is read as the local position less placedRef, the anchor reference last applied. Sync
 * therefore has to run before either of those two is used, and on both sides of an anchor or pivot
 * change. The screen functions build on the same rectangle and local space.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/TypedComponents.h"
#include "engine/ui/UiSystem.h"

namespace eng {

RectTransform* RectTransform::Of(GameObject* go) {
    if (go == nullptr) return nullptr;
    if (auto* r = TypedComponents::Get<RectTransform>(go)) return r;
    return go->AddComponent<RectTransform>();
}

void RectTransform::Awake() {
    transform()->SetWatched(true);
    Transform::NoteWatchedChange();
}

RectTransform* RectTransform::parentRect() const {
    Transform* p = transform()->parent();
    if (p == nullptr) return nullptr;
    // Tied to the parent's id, so a new parent misses the cache. A parent without a rectangle is
    // looked up again each time, so one added later is found.
    if (p->InstanceId() == parentCacheId)
        if (RectTransform* cached = parentCache.Get()) return cached;
    RectTransform* r = TypedComponents::Get<RectTransform>(p->gameObject());
    parentCacheId = p->InstanceId();
    parentCache = r;
    return r;
}

glm::vec2 RectTransform::ParentSize() const {
    RectTransform* p = parentRect();
    return p ? p->rect().size() : glm::vec2(0);
}

// The point the anchored position counts from, the pivot's share of the way between the anchors.
// For a parent from -50 to 50, anchors 0 and 1 and pivot 0.25 give -25.
glm::vec2 RectTransform::AnchorReference(const Rect* parent) const {
    if (parent == nullptr) return glm::vec2(0);
    glm::vec2 lo = parent->min() + minAnchor * parent->size();
    glm::vec2 hi = parent->min() + maxAnchor * parent->size();
    return lo + (hi - lo) * pivotPoint;
}

void RectTransform::Sync() const {
    // Top-down along the chain, each level's rectangle handed to the next.
    RectTransform* chain[16];
    int depth = 0;
    for (RectTransform* r = const_cast<RectTransform*>(this); r != nullptr; r = r->parentRect()) {
        if (depth == 16) {
            // Deeper than any panel: let the parent bring itself up to date first.
            r->Sync();
            break;
        }
        chain[depth++] = r;
    }
    RectTransform* top = chain[depth - 1];
    RectTransform* above = top->parentRect();
    Rect parent = above ? above->rect() : Rect{};
    bool hasParent = above != nullptr;
    for (int i = depth - 1; i >= 0; --i) {
        chain[i]->SyncSelf(hasParent ? &parent : nullptr);
        // RectIn takes the rectangle just found; rect() would climb the whole chain again at each
        // level.
        parent = chain[i]->RectIn(hasParent ? &parent : nullptr);
        hasParent = true;
    }
}

void RectTransform::SyncSelf(const Rect* parent) {
    Transform* t = transform();
    const Transform* parentTf = t->parent();
    uint64_t parentId = parentTf ? parentTf->InstanceId() : 0;
    glm::vec2 ref = AnchorReference(parent);
    glm::vec3 local = t->localPosition();
    // The first sync places the node from anchored. After that the local position is what counts,
    // and this function only corrects it.
    if (!placed) {
        placed = true;
        placedRef = ref;
        placedParentId = parentId;
        if (glm::vec2(local) != ref + anchored) t->SetLocalPosition({ref + anchored, local.z});
        return;
    }
    if (parentId != placedParentId) {
        // Re-parented: the Transform already decided where the node stays.
        placedRef = ref;
        placedParentId = parentId;
        return;
    }
    // The node moves along with its reference, which keeps the anchored position: a reference
    // going from 50 to 80 takes a local 60 to 90, still 10 away.
    if (ref != placedRef) {
        t->SetLocalPosition({glm::vec2(local) + (ref - placedRef), local.z});
        placedRef = ref;
    }
}

glm::vec2 RectTransform::anchoredPosition() const {
    Sync();
    return glm::vec2(transform()->localPosition()) - placedRef;
}

void RectTransform::SetAnchoredPosition(glm::vec2 p) {
    // Without this, a pending change of reference would be added on top of the new position at the
    // next sync.
    Sync();
    glm::vec3 local = transform()->localPosition();
    transform()->SetLocalPosition({placedRef + p, local.z});
}

void RectTransform::SetAnchorMin(glm::vec2 a) {
    UiSystem::NoteChange();
    // This sync settles earlier parent changes under the old anchor; the one after the change
    // moves the node with its new reference, so the anchored position is kept. The other anchor
    // and pivot setters work the same way.
    Sync();
    minAnchor = a;
    Sync();
}

void RectTransform::SetAnchorMax(glm::vec2 a) {
    UiSystem::NoteChange();
    Sync();
    maxAnchor = a;
    Sync();
}

void RectTransform::SetAnchors(glm::vec2 min, glm::vec2 max) {
    UiSystem::NoteChange();
    Sync();
    minAnchor = min;
    maxAnchor = max;
    Sync();
}

void RectTransform::SetPivot(glm::vec2 p) {
    UiSystem::NoteChange();
    Sync();
    pivotPoint = p;
    Sync();
}

// Needs no sync: the node's own reference does not depend on delta, and children meet the new size
// at their next sync.
void RectTransform::SetSizeDelta(glm::vec2 d) {
    UiSystem::NoteChange();
    delta = d;
}

glm::vec2 RectTransform::offsetMin() const {
    return anchoredPosition() - delta * pivotPoint;
}

glm::vec2 RectTransform::offsetMax() const {
    return anchoredPosition() + delta * (glm::vec2(1) - pivotPoint);
}

// Moves the lower-left corner and holds the upper-right one. With delta 100, pivot 0.5 and
// position 0 the offset is -50; setting -30 gives shift 20, delta 80 and position 10, and
// offsetMax stays 50.
void RectTransform::SetOffsetMin(glm::vec2 o) {
    UiSystem::NoteChange();
    glm::vec2 pos = anchoredPosition();
    glm::vec2 shift = o - (pos - delta * pivotPoint);
    delta -= shift;
    SetAnchoredPosition(pos + shift * (glm::vec2(1) - pivotPoint));
}

// The mirror case: from the same start, setting 70 gives delta 120 and position 10, and offsetMin
// stays -50.
void RectTransform::SetOffsetMax(glm::vec2 o) {
    UiSystem::NoteChange();
    glm::vec2 pos = anchoredPosition();
    glm::vec2 shift = o - (pos + delta * (glm::vec2(1) - pivotPoint));
    delta += shift;
    SetAnchoredPosition(pos + shift * pivotPoint);
}

void RectTransform::SetSizeWithCurrentAnchors(RectAxis axis, float value) {
    UiSystem::NoteChange();
    Sync();
    int i = static_cast<int>(axis);
    // RectIn solved for delta: a parent 200 wide, anchors 0 and 0.5 and a value of 150 give 50.
    delta[i] = value - ParentSize()[i] * (maxAnchor[i] - minAnchor[i]);
}

// The pivot is the origin: size 100 with pivot 0.25 runs from -25 to 75. With no parent the size
// is delta alone.
Rect RectTransform::RectIn(const Rect* parent) const {
    glm::vec2 size = (parent ? parent->size() : glm::vec2(0)) * (maxAnchor - minAnchor) + delta;
    return Rect{-pivotPoint.x * size.x, -pivotPoint.y * size.y, size.x, size.y};
}

// Climbs to the root each time but needs no sync, as positions play no part in it.
Rect RectTransform::rect() const {
    RectTransform* p = parentRect();
    if (p == nullptr) return RectIn(nullptr);
    Rect parent = p->rect();
    return RectIn(&parent);
}

std::array<glm::vec3, 4> RectTransform::GetWorldCorners() const {
    Sync();
    Rect r = rect();
    const Transform* t = transform();
    // Lower left, upper left, upper right, lower right.
    return {t->TransformPoint({r.x, r.y, 0}), t->TransformPoint({r.x, r.y + r.height, 0}),
            t->TransformPoint({r.x + r.width, r.y + r.height, 0}),
            t->TransformPoint({r.x + r.width, r.y, 0})};
}

glm::vec2 RectTransform::WorldToScreenPoint(const ViewCamera* camera, const glm::vec3& world) {
    return camera ? glm::vec2(camera->WorldToScreenPoint(world)) : glm::vec2(world);
}

// The upright box around the four projected corners, so a rotated node covers less than it.
Rect RectTransform::ScreenRect(const ViewCamera* camera) const {
    auto corners = GetWorldCorners();
    glm::vec2 lo(INFINITY), hi(-INFINITY);
    for (const auto& c : corners) {
        glm::vec2 s = WorldToScreenPoint(camera, c);
        lo = glm::min(lo, s);
        hi = glm::max(hi, s);
    }
    return Rect::MinMax(lo, hi);
}

// Meets the ray through the screen point with the node's plane. The result is relative to the
// pivot, as rect() is; when this returns false, local is not written.
bool RectTransform::ScreenPointToLocalPoint(glm::vec2 screen, const ViewCamera* camera,
                                            glm::vec2& local) const {
    Sync();
    const Transform* t = transform();
    glm::vec3 scale = t->lossyScale();
    // A node scaled flat (a panel opening from zero) covers nothing.
    if (std::abs(scale.x) < 1e-6f || std::abs(scale.y) < 1e-6f) return false;
    ViewRay ray = camera ? camera->ScreenPointToRay(screen) : ViewRay{{screen.x, screen.y, 0}, {0, 0, 1}};
    glm::vec3 normal = t->rotation() * glm::vec3(0, 0, 1);
    float denom = glm::dot(ray.direction, normal);
    // The ray runs along the plane, so there is no single meeting point and the division below
    // would blow up.
    if (std::abs(denom) < 1e-6f) return false;
    float dist = glm::dot(t->position() - ray.origin, normal) / denom;
    // Overlays take the whole line through the screen point; a camera sees only ahead.
    if (camera != nullptr && dist < 0) return false;
    local = glm::vec2(t->InverseTransformPoint(ray.origin + ray.direction * dist));
    return true;
}

bool RectTransform::ContainsScreenPoint(glm::vec2 screen, const ViewCamera* camera) const {
    glm::vec2 local;
    return ScreenPointToLocalPoint(screen, camera, local) && rect().Contains(local);
}

}  // namespace eng
