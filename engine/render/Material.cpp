#include "engine/render/Material.h"

#include <memory>

#include "engine/render/RenderWorld.h"

namespace eng {

Material* Material::Create(const std::string& name) {
    auto m = std::make_unique<Material>();
    m->name = name;
    return static_cast<Material*>(RenderWorld::Get().Own(std::move(m)));
}

Material* Material::Clone() const {
    Material* copy = Create(name);
    copy->shading = shading;
    copy->color = color;
    copy->texture = texture;
    copy->textureScale = textureScale;
    copy->textureOffset = textureOffset;
    copy->transparent = transparent;
    copy->floats = floats;
    return copy;
}

float Material::GetFloat(const std::string& property) const {
    auto it = floats.find(property);
    return it == floats.end() ? 0.0f : it->second;
}

void Material::SetFloat(const std::string& property, float value) {
    floats[property] = value;
}

}  // namespace eng
