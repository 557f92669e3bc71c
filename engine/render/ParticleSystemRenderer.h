// Draws its object's ParticleSystem as camera-facing quads: colour and size
// change over each particle's life. Particles follow from the system's clock
// alone (particle k is born at k / rate on a path of its own), so a paused
// system holds still and nothing is kept per particle between frames.
#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

#include "engine/anim/ParticleSystem.h"
#include "engine/render/Drawable.h"

namespace eng {

struct Particle {
    glm::vec3 position{0};
    float size = 1;
    glm::vec4 color{1};
};

class ParticleSystemRenderer final : public Drawable {
    ENG_TYPE(ParticleSystemRenderer, Drawable)
public:
    template <class V>
    void Visit(V& v) {
        Drawable::Visit(v);
        v("colorOverLifeStart", colorOverLifeStart);
        v("colorOverLifeEnd", colorOverLifeEnd);
        v("sizeOverLifeEnd", sizeOverLifeEnd);
        v("gravity", gravity);
        v("additive", additive);
    }

    DrawableKind kind() const override { return DrawableKind::Particles; }
    bool WorldBounds(glm::vec3& center, float& radius) const override;

    ParticleSystem* system() const;
    // The live particles now, in world space; nothing while the system is stopped.
    void Collect(std::vector<Particle>& out) const;
    // Same, for a system at a given clock reading and origin (tests, previews).
    static void Collect(const ParticleSystem& ps, float time, const glm::vec3& origin, uint64_t seed,
                        const ParticleSystemRenderer* look, std::vector<Particle>& out);

    // Multiplies the start colour from birth to death.
    glm::vec4 colorOverLifeStart{1, 1, 1, 1};
    glm::vec4 colorOverLifeEnd{1, 1, 1, 0};
    // Size at death as a share of the start size.
    float sizeOverLifeEnd = 1;
    float gravity = 0;  // units per second squared, pulling down
    bool additive = false;
};

}  // namespace eng
