/*
 * Manages a drawable's material slots and its place in the render world's draw list. Slot 0 serves
 * both the shared and the private view: material() puts a clone there and remembers it, so
 * sharedMaterial() and materials() return that copy from then on.
 */
#include "engine/render/Drawable.h"

#include "engine/render/RenderWorld.h"

namespace eng {

Material* Drawable::material() {
    Material* first = sharedMaterial();
    if (first == nullptr) return nullptr;
    // Compared with the slot rather than tested for null, so that setting another material makes
    // the next read clone again.
    if (instance.Get() == first) return first;
    Material* copy = first->Clone();
    copy->name = first->name + " (Instance)";
    materialList[0] = copy;
    instance = copy;
    return copy;
}

Material* Drawable::sharedMaterial() const {
    return materialList.empty() ? nullptr : materialList[0].Get();
}

void Drawable::SetSharedMaterial(Material* m) {
    if (materialList.empty())
        materialList.emplace_back(m);
    else
        materialList[0] = m;
}

std::vector<Material*> Drawable::materials() const {
    std::vector<Material*> out;
    out.reserve(materialList.size());
    for (auto& m : materialList) out.push_back(m.Get());
    return out;
}

void Drawable::SetMaterials(const std::vector<Material*>& list) {
    materialList.assign(list.begin(), list.end());
}

void Drawable::OnEnable() {
    RenderWorld::Get().AddDrawable(this);
}

void Drawable::OnDisable() {
    RenderWorld::Get().RemoveDrawable(this);
}

}  // namespace eng
