/*
 * Places root screen canvases so that their rectangle covers the screen, and answers which canvas,
 * scale and camera apply to a node. Refresh takes the scale from scaleFactor, sizes the rectangle
 * in canvas units and then sets position, rotation and scale, either in pixels or on a plane
 * before the camera. Nested canvases defer to the topmost one for scale and event camera. Whether
 * a canvas is nested is cached and checked against two global counters.
 */
#include "engine/ui/Canvas.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/ParentChanges.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TypedComponents.h"
#include "engine/ui/UiSystem.h"

namespace eng {

Canvas::Canvas() {
    // A canvas added to an existing parent changes no parent link, so this count is what makes the
    // cached answers of isRootCanvas stale.
    ++canvasesMade;
}

Canvas* Canvas::Of(const GameObject* go) {
    for (const Transform* t = go ? go->transform() : nullptr; t != nullptr; t = t->parent())
        if (auto* c = TypedComponents::Get<Canvas>(t->gameObject())) return c;
    return nullptr;
}

bool Canvas::isRootCanvas() const {
    const uint64_t parents = ParentChanges();
    // aboveFound is kept apart from the reference so that "there was none" differs from "it has
    // since gone"; only the latter forces a new search.
    if (!aboveKnown || parents != aboveParentChanges || canvasesMade != aboveCanvasesMade ||
        (aboveFound && above.Get() == nullptr)) {
        const Transform* p = transform()->parent();
        Canvas* found = p != nullptr ? Of(p->gameObject()) : nullptr;
        above = found;
        aboveFound = found != nullptr;
        aboveKnown = true;
        aboveParentChanges = parents;
        aboveCanvasesMade = canvasesMade;
    }
    return !aboveFound;
}

Canvas* Canvas::rootCanvas() {
    Canvas* root = this;
    for (const Transform* t = transform()->parent(); t != nullptr; t = t->parent())
        if (auto* c = TypedComponents::Get<Canvas>(t->gameObject())) root = c;
    return root;
}

float Canvas::scaleFactor() const {
    if (!isRootCanvas()) return const_cast<Canvas*>(this)->rootCanvas()->scaleFactor();
    if (mode == RenderMode::WorldSpace || scaleMode == CanvasScaleMode::ConstantPixelSize)
        return constantScale;
    glm::vec2 screen = UiSystem::Get().screenSize();
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
    // Blending logarithms treats doubling and halving evenly. A 1600x600 screen against 800x600
    // gives logW = 1 and logH = 0; a match of 0.5 yields 2^0.5, about 1.41.
    float logW = std::log2(screen.x / referenceResolution.x);
    float logH = std::log2(screen.y / referenceResolution.y);
    return std::exp2(logW + (logH - logW) * matchWidthOrHeight);
}

const ViewCamera* Canvas::camera() const {
    return dynamic_cast<const ViewCamera*>(worldCamera.Get());
}

const ViewCamera* Canvas::eventCamera() const {
    // The mode and camera of a nested canvas are ignored in favour of the root's.
    const Canvas* root = isRootCanvas() ? this : const_cast<Canvas*>(this)->rootCanvas();
    switch (root->mode) {
        case RenderMode::ScreenSpaceOverlay:
            return nullptr;
        case RenderMode::ScreenSpaceCamera:
            return root->camera();
        case RenderMode::WorldSpace:
            if (const ViewCamera* c = root->camera()) return c;
            return UiSystem::Get().mainCamera ? UiSystem::Get().mainCamera() : nullptr;
    }
    return nullptr;
}

void Canvas::Awake() {
    RectTransform::Of(gameObject());
    UiSystem::Get().AddCanvas(this);
    Refresh();
}

void Canvas::OnDestroy() {
    UiSystem::Get().RemoveCanvas(this);
}

void Canvas::Refresh() {
    if (!isRootCanvas() || mode == RenderMode::WorldSpace) return;
    RectTransform* r = RectTransform::Of(gameObject());
    glm::vec2 screen = UiSystem::Get().screenSize();
    float s = scaleFactor();
    if (r->anchorMin() != glm::vec2(0) || r->anchorMax() != glm::vec2(0)) r->SetAnchors({0, 0}, {0, 0});
    if (r->pivot() != glm::vec2(0.5f)) r->SetPivot({0.5f, 0.5f});
    // Each setter runs only on a difference, so refreshing a canvas that already fits writes
    // nothing. At 1600x1200 with s = 2 the rectangle is 800x600 units.
    if (r->sizeDelta() != screen / s) r->SetSizeDelta(screen / s);

    Transform* t = transform();
    glm::vec3 pos(screen * 0.5f, 0);
    glm::quat rot(1, 0, 0, 0);
    glm::vec3 scl(s, s, s);
    if (const ViewCamera* cam = mode == RenderMode::ScreenSpaceCamera ? camera() : nullptr) {
        // The canvas plane fills the view at planeDistance in front of the camera.
        ViewRay mid = cam->ScreenPointToRay(screen * 0.5f);
        glm::vec3 forward = glm::normalize(mid.direction);
        auto onPlane = [&](glm::vec2 p) {
            ViewRay ray = cam->ScreenPointToRay(p);
            float along = glm::dot(ray.direction, forward);
            // Dividing by the cosine to the view axis stretches slanted rays until they meet the
            // plane; the lower bound avoids a division by zero.
            return ray.origin + ray.direction * (planeDistance / (along > 1e-6f ? along : 1e-6f));
        };
        glm::vec3 right = onPlane({screen.x, screen.y * 0.5f}) - onPlane({0, screen.y * 0.5f});
        glm::vec3 up = onPlane({screen.x * 0.5f, screen.y}) - onPlane({screen.x * 0.5f, 0});
        pos = mid.origin + forward * planeDistance;
        // The plane's width in world units over the screen's width in pixels; one canvas unit
        // spans s pixels, hence the factor s below.
        float unitsPerPixel = glm::length(right) / screen.x;
        scl = glm::vec3(unitsPerPixel * s);
        rot = glm::quat_cast(glm::mat3(glm::normalize(right), glm::normalize(up), forward));
    }
    if (t->position() != pos) t->SetPosition(pos);
    if (t->rotation() != rot) t->SetRotation(rot);
    if (t->lossyScale() != scl) {
        glm::vec3 parentScale = t->parent() ? t->parent()->lossyScale() : glm::vec3(1);
        // Only the local scale can be set, so the parent's world scale is divided out.
        t->SetLocalScale(scl / parentScale);
    }
}

}  // namespace eng
