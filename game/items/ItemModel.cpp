/*
 * Swaps a model part between its normal and frozen look. Renderer() finds the drawable on first
 * use and records the material it has at that moment, so it must run before the material is
 * changed; FreezeIt and UnFreeze both go through it.
 */
#include "game/items/ItemModel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

eng::Drawable* ItemModel::Renderer() {
    if (!render) {
        render = gameObject()->GetComponentInChildren<eng::Drawable>(true);
        if (eng::Drawable* r = render.Get()) defaultMat = r->sharedMaterial();
    }
    return render.Get();
}

void ItemModel::Start() {
    Renderer();
}

void ItemModel::FreezeIt(eng::Material* freezeMat) {
    eng::Drawable* r = Renderer();
    if (r == nullptr) return;
    if (r->kind() == eng::DrawableKind::Particles) {
        gameObject()->SetActive(false);
        // Remembered so that UnFreeze shows the object again instead of restoring a material.
        unFreezeable = true;
    } else if (freezeMat != nullptr) {
        r->SetSharedMaterial(freezeMat);
    }
}

void ItemModel::UnFreeze() {
    eng::Drawable* r = Renderer();
    if (r == nullptr) return;
    if (unFreezeable)
        gameObject()->SetActive(true);
    else if (eng::Material* m = defaultMat.Get())
        r->SetSharedMaterial(m);
}

void ItemModel::SetPostition(eng::Transform* node) {
    eng::Transform* t = transform();
    t->SetParent(node, false);
    t->SetLocalPosition({0, 0, 0});
    t->SetLocalRotation({1, 0, 0, 0});
    t->SetLocalScale({1, 1, 1});
}
