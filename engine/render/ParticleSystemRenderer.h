// Draws its object's ParticleSystem: each live particle as a quad facing the
// camera (turned by its rotation) or stretched along its motion (sparks),
// with a soft round, hard round or square sprite, blended by alpha or added.
#pragma once

#include "engine/anim/ParticleSystem.h"
#include "engine/core/Enum.h"
#include "engine/render/Drawable.h"

namespace eng {

// Billboard: a quad in the view plane. Stretched: as long as the particle's
// size plus its speed times `velocityScale`, along its motion on screen.
enum class ParticleRenderMode { Billboard, Stretched };
ENG_ENUM(ParticleRenderMode, Billboard, Stretched)

// Soft: a round glow fading to its rim. Disc: a hard-edged round spot.
// Square: the whole quad (flat chips, or a material's texture).
enum class ParticleSprite { Soft, Disc, Square };
ENG_ENUM(ParticleSprite, Soft, Disc, Square)

class ParticleSystemRenderer final : public Drawable {
    ENG_TYPE(ParticleSystemRenderer, Drawable)
public:
    template <class V>
    void Visit(V& v) {
        Drawable::Visit(v);
        v("renderMode", renderMode);
        v("sprite", sprite);
        v("velocityScale", velocityScale);
        v("additive", additive);
    }

    DrawableKind kind() const override { return DrawableKind::Particles; }
    bool WorldBounds(glm::vec3& center, float& radius) const override;

    ParticleSystem* system() const;

    ParticleRenderMode renderMode = ParticleRenderMode::Billboard;
    ParticleSprite sprite = ParticleSprite::Soft;
    float velocityScale = 0.1f;  // seconds of motion a stretched particle spans
    bool additive = false;
};

}  // namespace eng
