/*
 * Records the renderer's materials at Start and later swaps whole sets on it, the see-through one
 * or the recorded one.
 */
#include "game/player/TransparentObject.h"

#include "engine/core/GameObject.h"

namespace {

void Show(eng::Drawable* renderer, const std::vector<eng::Ref<eng::Material>>& set) {
    if (renderer == nullptr || set.empty()) return;
    std::vector<eng::Material*> list;
    for (const eng::Ref<eng::Material>& m : set) list.push_back(m.Get());
    renderer->SetMaterials(list);
}

}  // namespace

// Until mesh is set here Show does nothing, so solids captures the materials before this object
// has switched them.
void TransparentObject::Start() {
    mesh = gameObject()->GetComponent<eng::Drawable>();
    solids.clear();
    if (const eng::Drawable* r = mesh.Get())
        for (eng::Material* m : r->sharedMaterials()) solids.emplace_back(m);
}

void TransparentObject::MakeTransparent() {
    Show(mesh.Get(), transparents);
}

void TransparentObject::MakeSolid() {
    Show(mesh.Get(), solids);
}
