#include "engine/render/ParticleSystemRenderer.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"

namespace eng {

ParticleSystem* ParticleSystemRenderer::system() const {
    return gameObject()->GetComponent<ParticleSystem>();
}

bool ParticleSystemRenderer::WorldBounds(glm::vec3& center, float& radius) const {
    ParticleSystem* ps = system();
    if (ps == nullptr || ps->isStopped() || !ps->ParticleBounds(center, radius)) return false;
    if (renderMode == ParticleRenderMode::Stretched) {
        float fastest = 0;
        for (const Particle& p : ps->particles()) fastest = std::max(fastest, glm::length(p.velocity));
        radius += fastest * std::abs(velocityScale);
    }
    return std::isfinite(radius);
}

}  // namespace eng
