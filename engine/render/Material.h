// How a surface looks: a shading model, a colour, an optional texture with
// its scale and offset, transparency, and named float properties the game
// sets ("_Dissolve" fades a body away; UI masks read "_StencilComp"). Loaded
// as an asset or made at run time; renderers hand out per-renderer copies.
#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <map>
#include <string>

#include "engine/core/Asset.h"
#include "engine/core/Enum.h"
#include "engine/core/Serialize.h"
#include "engine/render/Texture.h"

namespace eng {

// Lit: sun and ambient shading; Unlit: the colour as is; Water: lit, with
// moving waves and a lighter rim towards the horizon.
enum class ShadingModel { Lit, Unlit, Water };
ENG_ENUM(ShadingModel, Lit, Unlit, Water)

class Material final : public Asset {
    ENG_TYPE(Material, Asset)
public:
    template <class V>
    void Visit(V& v) {
        v("name", name);
        v("shading", shading);
        v("color", color);
        v("texture", texture);
        v("textureScale", textureScale);
        v("textureOffset", textureOffset);
        v("transparent", transparent);
        v("floats", floats);
    }

    // Made at run time and kept for the world's life.
    static Material* Create(const std::string& name = "Material");
    // A copy with the same properties, kept for the world's life.
    Material* Clone() const;

    // Unset properties read 0.
    float GetFloat(const std::string& property) const;
    void SetFloat(const std::string& property, float value);
    bool HasProperty(const std::string& property) const { return floats.count(property) != 0; }
    // Integer properties share the float table, as shaders read them.
    int GetInt(const std::string& property) const { return static_cast<int>(GetFloat(property)); }
    void SetInt(const std::string& property, int value) { SetFloat(property, static_cast<float>(value)); }

    // The fade amount of the dissolve look, 0 solid to 1 gone.
    float dissolve() const { return GetFloat("_Dissolve"); }
    // Drawn after the opaque pass with blending: see-through, fading or dissolving.
    bool blends() const { return transparent || color.w < 1 || dissolve() > 0; }

    std::string name = "Material";
    ShadingModel shading = ShadingModel::Lit;
    glm::vec4 color{1, 1, 1, 1};
    Ref<Texture> texture;
    glm::vec2 textureScale{1, 1};
    glm::vec2 textureOffset{0, 0};
    bool transparent = false;
    std::map<std::string, float> floats;
};

}  // namespace eng
