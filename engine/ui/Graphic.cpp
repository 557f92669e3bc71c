/*
 * Ties a graphic to the UI system while it is enabled, and works out its draw colour and hit test
 * from its own state and that of its ancestors.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TypedComponents.h"
#include "engine/ui/UiSystem.h"

namespace eng {

void Graphic::Awake() {
    RectTransform::Of(gameObject());
}

void Graphic::OnEnable() {
    // The callback goes through the virtual AddLayoutKey, so a subclass adds its own fields to the
    // key.
    UiSystem::Get().AddKeyed(this,
                             [](Behaviour* b, UiKey& key) { static_cast<Graphic*>(b)->AddLayoutKey(key); });
}

void Graphic::OnDisable() {
    // The world going away drops its lists whole.
    if (Runtime::Current().tearingDown) return;
    UiSystem::Get().RemoveKeyed(this);
}

glm::vec4 Graphic::drawColor() const {
    glm::vec4 c = tint * tintOver;
    c.w *= CanvasGroup::AlphaAt(gameObject());
    return c;
}

RectTransform* Graphic::rectTransform() const {
    return RectTransform::Of(gameObject());
}

Canvas* Graphic::canvas() const {
    return Canvas::Of(gameObject());
}

bool Graphic::Raycast(glm::vec2 screen, const ViewCamera* camera) const {
    if (!rectTransform()->ContainsScreenPoint(screen, camera)) return false;
    // Cleared by the first active mask that has a rectangle, even one on this object, so masks
    // further up are never inverted.
    bool nearest = true;
    for (const Transform* t = transform(); t != nullptr; t = t->parent()) {
        Mask* mask = TypedComponents::Get<Mask>(t->gameObject());
        if (mask == nullptr || !mask->isActiveAndEnabled()) continue;
        auto* rect = TypedComponents::Get<RectTransform>(t->gameObject());
        if (rect == nullptr) continue;
        bool inside = rect->ContainsScreenPoint(screen, camera);
        bool inverted = nearest && DrawsOutsideMask() && t != transform();
        // A normal mask rejects points outside its rectangle and an inverted one rejects points
        // inside it; one rejection ends the walk.
        if (inside == inverted) return false;
        nearest = false;
    }
    return true;
}

}  // namespace eng
