#include "engine/render/ParticleSystemRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"

namespace eng {

namespace {

uint64_t Mix(uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

float Unit(uint64_t& state) {
    state = Mix(state);
    return static_cast<float>(state >> 40) / static_cast<float>(1ull << 24);
}

}  // namespace

ParticleSystem* ParticleSystemRenderer::system() const {
    return gameObject()->GetComponent<ParticleSystem>();
}

void ParticleSystemRenderer::Collect(std::vector<Particle>& out) const {
    ParticleSystem* ps = system();
    if (ps == nullptr || ps->isStopped()) return;
    Collect(*ps, ps->time(), transform()->position(), ps->InstanceId(), this, out);
}

void ParticleSystemRenderer::Collect(const ParticleSystem& ps, float time, const glm::vec3& origin,
                                     uint64_t seed, const ParticleSystemRenderer* look,
                                     std::vector<Particle>& out) {
    const float life = ps.startLifetime;
    const float rate = ps.emissionRate;
    if (!(life > 0) || !(rate > 0) || ps.maxParticles <= 0 || !(time >= 0)) return;
    // Births after the duration count only for looping systems.
    float lastBirth = ps.looping ? time : std::min(time, ps.duration);
    auto first = static_cast<int64_t>(std::max(0.0f, std::ceil((time - life) * rate)));
    auto last = static_cast<int64_t>(std::floor(lastBirth * rate));
    if (last - first + 1 > ps.maxParticles) first = last - ps.maxParticles + 1;
    glm::vec4 lifeStart = look ? look->colorOverLifeStart : glm::vec4(1);
    glm::vec4 lifeEnd = look ? look->colorOverLifeEnd : glm::vec4(1, 1, 1, 0);
    float sizeEnd = look ? look->sizeOverLifeEnd : 1.0f;
    float gravity = look ? look->gravity : 0.0f;
    for (int64_t k = first; k <= last; ++k) {
        float age = time - static_cast<float>(k) / rate;
        if (age < 0 || age >= life) continue;
        float t = age / life;
        uint64_t state = seed * 0x100000001B3ull + static_cast<uint64_t>(k);
        // A direction in the upper hemisphere and a start point in the shape's sphere.
        float z = Unit(state);
        float angle = Unit(state) * 6.2831853f;
        float ring = std::sqrt(std::max(0.0f, 1 - z * z));
        glm::vec3 dir(ring * std::cos(angle), z, ring * std::sin(angle));
        glm::vec3 start = dir * (ps.shapeRadius * std::cbrt(Unit(state)));
        Particle p;
        p.position =
            origin + start + dir * (ps.startSpeed * age) - glm::vec3(0, 0.5f * gravity * age * age, 0);
        p.size = ps.startSize * (1 + (sizeEnd - 1) * t);
        p.color = ps.startColor * (lifeStart + (lifeEnd - lifeStart) * t);
        out.push_back(p);
    }
}

bool ParticleSystemRenderer::WorldBounds(glm::vec3& center, float& radius) const {
    ParticleSystem* ps = system();
    if (ps == nullptr || ps->isStopped()) return false;
    center = transform()->position();
    float life = ps->startLifetime;
    radius = ps->shapeRadius + std::abs(ps->startSpeed) * life + 0.5f * std::abs(gravity) * life * life +
             ps->startSize * std::max(1.0f, sizeOverLifeEnd);
    return true;
}

}  // namespace eng
