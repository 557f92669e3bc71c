/*
 * Looks up the part's drawable on first use and records the material it has at that moment.
 */
#include "game/items/SkinModel.h"

#include "engine/core/GameObject.h"

void SkinModel::Start() {
    Renderer();
}

eng::Drawable* SkinModel::Renderer() {
    if (!render) {
        render = gameObject()->GetComponentInChildren<eng::Drawable>(true);
        if (eng::Drawable* r = render.Get()) defaultMat = r->sharedMaterial();
    }
    return render.Get();
}
