/*
 * Simulates particles on the CPU. LateUpdate first ages and moves the living ones, then EmitOver
 * works out which births fall inside the frame and when, and Spawn places each as if it had been
 * flying since then. Births are thus spread over the frame's time and along the path of a moving
 * emitter, which is why every way out of LateUpdate notes the emitter's place first. Positions are
 * kept in world or object axes, and the World functions even out the difference.
 */
#include "engine/anim/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <limits>

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Serialize.h"
#include "engine/core/Time.h"

namespace eng {

namespace {

constexpr float kTurn = 6.2831853f;  // a whole turn, in radians
// Loops shorter than this would make a frame run through many cycles.
constexpr double kShortestLoop = 0.01;
constexpr int kMostBurstCycles = 1000;

bool Positive(float v) {
    return std::isfinite(v) && v > 0;
}

}  // namespace

template <class Fn>
void ParticleSystem::ForTree(bool withChildren, Fn&& fn) {
    if (!withChildren) {
        fn(this);
        return;
    }
    for (ParticleSystem* p : gameObject()->GetComponentsInChildren<ParticleSystem>(true)) fn(p);
}

// One SplitMix64 step. The top 24 bits fit a float exactly, so the result runs from 0 to
// 16777215/16777216 and never reaches 1.
float ParticleSystem::Unit() {
    rng += 0x9E3779B97F4A7C15ull;
    uint64_t x = rng;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    x ^= x >> 31;
    return static_cast<float>(x >> 40) / static_cast<float>(1ull << 24);
}

// Space for the full cap is taken at once, so births do not reallocate; it never shrinks, and a
// negative cap counts as zero.
void ParticleSystem::Reserve() {
    size_t cap = static_cast<size_t>(std::clamp(maxParticles, 0, kParticleLimit));
    if (live.capacity() < cap) live.reserve(cap);
}

void ParticleSystem::NoteEmitterPlace() {
    lastPosition = transform()->position();
    lastRotation = transform()->rotation();
}

void ParticleSystem::Restart() {
    live.clear();
    Reserve();
    playing = true;
    paused = false;
    clock = 0;
    delayLeft = std::isfinite(startDelay) ? std::max(0.0f, startDelay) : 0.0f;
    rateCarry = 1;  // the first rate particle is born as emission begins
    rng = (static_cast<uint64_t>(Random::NextUInt()) << 32) | Random::NextUInt();
    // Without this the first births would be spread from wherever the emitter was last noted.
    NoteEmitterPlace();
}

// Resumes a paused system with its clock and particles kept, leaves a running one alone, and
// starts a stopped one afresh.
void ParticleSystem::PlayOne() {
    if (paused) {
        paused = false;
        playing = true;
        return;
    }
    if (playing) return;
    Restart();
}

void ParticleSystem::StopOne() {
    playing = false;
    paused = false;
    clock = 0;
    live.clear();
}

void ParticleSystem::PauseOne() {
    if (playing) paused = true;
}

void ParticleSystem::Play(bool withChildren) {
    ForTree(withChildren, [](ParticleSystem* p) { p->PlayOne(); });
}

void ParticleSystem::Stop(bool withChildren) {
    ForTree(withChildren, [](ParticleSystem* p) { p->StopOne(); });
}

void ParticleSystem::Pause(bool withChildren) {
    ForTree(withChildren, [](ParticleSystem* p) { p->PauseOne(); });
}

void ParticleSystem::Clear(bool withChildren) {
    ForTree(withChildren, [](ParticleSystem* p) { p->live.clear(); });
}

void ParticleSystem::Emit(int count) {
    // Starts the whole system, so its rate and bursts run from here on too.
    if (isStopped()) Restart();
    NoteEmitterPlace();
    Frame here{lastPosition, lastPosition, lastRotation, lastRotation, transform()->lossyScale()};
    for (int i = 0; i < count; ++i) Spawn(here, 1, 0);
}

void ParticleSystem::OnFieldsRead(const SerialContext& ctx) {
    // Fallbacks are the fields' defaults.
    const std::string at =
        ctx.where + ": ParticleSystem on '" + (gameObject() ? gameObject()->name() : "?") + "': ";
    auto refuse = [&](const char* field, auto& value, const auto& fallback, const char* why) {
        ctx.Report(at + field + " " + ToText(value) + " " + why + "; " + ToText(fallback) + " is used");
        value = fallback;
    };
    // These tests are negated so that NaN fails them too. Infinity can pass, which is why Spawn
    // tests for finite values again.
    if (!(duration > 0)) refuse("duration", duration, 5.0f, "is not above 0");
    if (!(startDelay >= 0)) refuse("startDelay", startDelay, 0.0f, "is below 0");
    if (!(startLifetime.min > 0 && startLifetime.max >= startLifetime.min)) {
        ctx.Report(at + "startLifetime " + ToText(startLifetime.min) + " to " + ToText(startLifetime.max) +
                   " is not a range above 0; " + ToText(1) + " is used");
        startLifetime = RandomRange<float>(1);
    }
    if (!(startSize.min >= 0 && startSize.max >= 0)) {
        ctx.Report(at + "startSize " + ToText(startSize.min) + " to " + ToText(startSize.max) +
                   " is below 0; " + ToText(1) + " is used");
        startSize = RandomRange<float>(1);
    }
    if (maxParticles < 0) refuse("maxParticles", maxParticles, 1000, "is below 0");
    if (!(emissionRate >= 0)) refuse("emissionRate", emissionRate, 10.0f, "is below 0");
    if (!(shapeRadius >= 0)) refuse("shapeRadius", shapeRadius, 1.0f, "is below 0");
    if (!(shapeThickness >= 0 && shapeThickness <= 1))
        refuse("shapeThickness", shapeThickness, 1.0f, "is outside 0 to 1");
    if (!(shapeAngle >= 0)) refuse("shapeAngle", shapeAngle, 25.0f, "is below 0");
    if (!(shapeArc >= 0)) refuse("shapeArc", shapeArc, 360.0f, "is below 0");
    const ParticleBurst plain;
    for (size_t i = 0; i < bursts.size(); ++i) {
        ParticleBurst& b = bursts[i];
        const std::string name = "bursts[" + std::to_string(i) + "].";
        if (!(b.time >= 0)) refuse((name + "time").c_str(), b.time, plain.time, "is below 0");
        if (b.count < 0) refuse((name + "count").c_str(), b.count, plain.count, "is below 0");
        if (b.cycles < 1) refuse((name + "cycles").c_str(), b.cycles, plain.cycles, "is below 1");
        if (!(b.interval >= 0)) refuse((name + "interval").c_str(), b.interval, plain.interval, "is below 0");
    }
}

void ParticleSystem::OnEnable() {
    if (playOnAwake) {
        // Clears the playing and paused flags, so PlayOne restarts instead of resuming or doing
        // nothing.
        StopOne();
        PlayOne();
    }
}

void ParticleSystem::OnDisable() {
    StopOne();
}

// Makes one particle, or none when the cap is reached or its life is already over. along is the
// place on the emitter's path from 0 (last frame) to 1 (now), age the seconds since birth.
void ParticleSystem::Spawn(const Frame& frame, float along, float age, float cycleShare) {
    Reserve();
    // Capacity never shrinks, so the current maxParticles is tested as well. Lowering it stops
    // births but leaves the living.
    if (live.size() >= live.capacity() || live.size() >= static_cast<size_t>(std::max(0, maxParticles)))
        return;
    Particle p;
    p.lifetime = startLifetime.Pick(Unit());
    if (!Positive(p.lifetime) || age >= p.lifetime) return;
    p.age = age;
    p.size = startSize.Pick(Unit());
    p.rotation = startRotation.Pick(Unit());
    p.color = startColor.Pick(Unit());
    float speed = startSpeed.Pick(Unit());

    // The shape's start point and heading in the object's own axes.
    const float radius = std::isfinite(shapeRadius) ? std::max(0.0f, shapeRadius) : 0.0f;
    // The hollow part as a share of the radius: thickness 1 gives 0, the whole shape; thickness 0
    // gives 1, only the surface.
    const float inner = 1 - std::clamp(std::isfinite(shapeThickness) ? shapeThickness : 1.0f, 0.0f, 1.0f);
    glm::vec3 start(0), dir(0, 1, 0);
    switch (shape) {
        case ParticleShape::Sphere:
        case ParticleShape::Hemisphere: {
            float y = shape == ParticleShape::Sphere ? 2 * Unit() - 1 : Unit();
            float angle = Unit() * kTurn;
            float ring = std::sqrt(std::max(0.0f, 1 - y * y));
            dir = glm::vec3(ring * std::cos(angle), y, ring * std::sin(angle));
            // Volume grows with the cube of the radius, so the root keeps particles from crowding
            // the centre: with inner 0, a draw of 0.125 gives r 0.5.
            float r = std::cbrt(inner * inner * inner + (1 - inner * inner * inner) * Unit());
            start = dir * (radius * r);
            break;
        }
        case ParticleShape::Cone:
        case ParticleShape::Circle: {
            float angle = Unit() * kTurn;
            float r = std::sqrt(inner * inner + (1 - inner * inner) * Unit());
            if (shape == ParticleShape::Circle && (shapeArc < 360 || arcSweep)) {
                const float arc =
                    glm::radians(std::clamp(std::isfinite(shapeArc) ? shapeArc : 360.0f, 0.0f, 360.0f));
                // A sweep walks across the arc as the cycle runs; a negative cycleShare falls back
                // to the random angle.
                const float share = arcSweep && cycleShare >= 0 ? cycleShare : angle / kTurn;
                // Centred on +Z, a quarter turn from +X: an arc of 90 degrees covers angles 45 to
                // 135.
                angle = kTurn / 4 + (share - 0.5f) * arc;
            }
            float c = std::cos(angle), s = std::sin(angle);
            if (shape == ParticleShape::Circle) {
                start = glm::vec3(c, 0, s) * (radius * r);
                dir = glm::vec3(c, 0, s);
            } else {
                // Heading tilts out with the distance from the axis, up to the half-angle at the rim.
                float tilt =
                    glm::radians(std::clamp(std::isfinite(shapeAngle) ? shapeAngle : 0.0f, 0.0f, 90.0f)) * r;
                start = glm::vec3(c, s, 0) * (radius * r);
                dir = glm::vec3(std::sin(tilt) * c, std::sin(tilt) * s, std::cos(tilt));
            }
            break;
        }
        case ParticleShape::Box:
            start = glm::vec3(Unit() - 0.5f, Unit() - 0.5f, Unit() - 0.5f) * shapeBoxSize;
            dir = glm::vec3(0, 1, 0);
            break;
    }
    start *= frame.scale;
    glm::vec3 scaledDir = dir * frame.scale;
    // Scale bends the heading but not the speed. If it squashes the heading to almost nothing, the
    // unscaled one is kept.
    if (glm::dot(scaledDir, scaledDir) > 1e-12f) dir = glm::normalize(scaledDir);
    if (!std::isfinite(speed)) speed = 0;

    glm::vec3 down(0, -(std::isfinite(gravity) ? gravity : 0.0f), 0);
    if (simulationSpace == ParticleSimulationSpace::World) {
        // Blended between last frame's place and this one's, so a moving emitter leaves a trail
        // instead of clumps.
        glm::vec3 at = glm::mix(frame.fromPosition, frame.toPosition, along);
        glm::quat turn = glm::slerp(frame.fromRotation, frame.toRotation, along);
        p.position = at + turn * start;
        p.velocity = turn * dir * speed;
    } else {
        // The particle is stored in the object's own axes, so world gravity is turned into them.
        down = glm::inverse(frame.toRotation) * down;
        p.position = start;
        p.velocity = dir * speed;
    }
    // Born earlier in the frame: it has already flown for `age`.
    p.position += p.velocity * age + 0.5f * down * age * age;
    p.velocity += down * age;
    live.push_back(p);
}

// Emits the births due between clock times from and to. frameDelta is the whole frame, longer than
// that span when a start delay ended inside it: with a frame of 0.1 and 0.06 left after the delay,
// a birth at from has age 0.06 and along 0.4.
void ParticleSystem::EmitOver(double from, double to, float frameDelta, const Frame& frame) {
    const double loop = std::max(static_cast<double>(duration), kShortestLoop);
    auto spawnAt = [&](double birth) {
        float age = static_cast<float>(to - birth);
        float along = frameDelta > 0 ? std::clamp(1 - age / frameDelta, 0.0f, 1.0f) : 1.0f;
        const double inCycle = looping ? std::fmod(std::max(birth, 0.0), loop) : birth;
        const float share = static_cast<float>(std::clamp(inCycle / loop, 0.0, 1.0));
        Spawn(frame, along, std::max(0.0f, age), share);
    };

    if (Positive(emissionRate)) {
        double end = looping ? to : std::min(to, static_cast<double>(duration));
        if (end > from) {
            // rateCarry is the part of a particle already owed. At rate 10 with carry 1, a span of
            // 0 to 0.25 gives due 3.5: births at 0, 0.1 and 0.2, and 0.5 carried over, which puts
            // the next at 0.3.
            double due = rateCarry + emissionRate * (end - from);
            double whole = std::floor(due);
            int n = static_cast<int>(std::min(whole, static_cast<double>(kParticleLimit)));
            for (int j = 0; j < n; ++j) spawnAt(from + (j + 1 - rateCarry) / emissionRate);
            // When the limit cuts the births short the rest is dropped, so no backlog builds up.
            rateCarry = n < whole ? 0 : due - whole;
        }
    }

    for (const ParticleBurst& b : bursts) {
        int cycles = std::clamp(b.cycles, 0, kMostBurstCycles);
        int count = std::clamp(b.count, 0, kParticleLimit);
        for (int c = 0; c < cycles; ++c) {
            double at = static_cast<double>(b.time) + c * static_cast<double>(b.interval);
            if (!std::isfinite(at) || at < 0) continue;
            if (looping) {
                if (at >= loop) continue;
                // A frame can cross into later cycles: with a loop of 1 and a burst at 0.1, a
                // frame from 0.95 to 1.15 finds nothing in cycle 0 and fires at 1.1 in cycle 1.
                for (double l = std::floor(from / loop); l * loop <= to; ++l) {
                    double t = l * loop + at;
                    // Open at the end, so a burst on a frame's edge belongs to the next frame
                    // alone.
                    if (t >= from && t < to)
                        for (int k = 0; k < count; ++k) spawnAt(t);
                }
            } else if (at >= from && at < to && at <= duration) {
                for (int k = 0; k < count; ++k) spawnAt(at);
            }
        }
    }
}

void ParticleSystem::LateUpdate() {
    if (!playing || paused) {
        NoteEmitterPlace();
        return;
    }
    const float dt = Time::deltaTime();
    if (!(dt > 0)) {
        // Held (time scale 0): where it is moved meanwhile is where the next births start.
        NoteEmitterPlace();
        return;
    }
    const glm::quat rotation = transform()->rotation();
    Frame frame{lastPosition, transform()->position(), lastRotation, rotation, transform()->lossyScale()};

    glm::vec3 down(0, -(std::isfinite(gravity) ? gravity : 0.0f), 0);
    if (simulationSpace == ParticleSimulationSpace::Local) down = glm::inverse(rotation) * down;
    // Runs before the births, since Spawn has already flown the newborns to the end of the frame.
    for (Particle& p : live) {
        p.age += dt;
        p.position += p.velocity * dt + 0.5f * down * dt * dt;
        p.velocity += down * dt;
    }
    // Kept in birth order, so overlapping see-through particles do not swap places.
    live.erase(
        std::remove_if(live.begin(), live.end(), [](const Particle& p) { return p.age >= p.lifetime; }),
        live.end());

    float emitDelta = dt;
    // The frame in which the delay runs out emits only for what is left of it.
    if (delayLeft > 0) {
        if (dt <= delayLeft) {
            delayLeft -= dt;
            NoteEmitterPlace();
            return;
        }
        emitDelta = dt - delayLeft;
        delayLeft = 0;
    }
    double from = clock, to = clock + emitDelta;
    EmitOver(from, to, dt, frame);
    clock = to;
    // A system that does not loop ends only once its last particle has died, not at duration.
    if (!looping && clock >= duration && live.empty()) {
        playing = false;
        clock = 0;
    }
    NoteEmitterPlace();
}

float ParticleSystem::SizeOf(const Particle& p) const {
    return p.size * sizeOverLife.Evaluate(p.age / p.lifetime);
}

glm::vec4 ParticleSystem::ColorOf(const Particle& p) const {
    return p.color * colorOverLife.Evaluate(p.age / p.lifetime);
}

glm::vec3 ParticleSystem::WorldPosition(const Particle& p) const {
    if (simulationSpace == ParticleSimulationSpace::World) return p.position;
    // Scale is left out because Spawn has already applied it to the start offset.
    return transform()->position() + transform()->rotation() * p.position;
}

glm::vec3 ParticleSystem::WorldVelocity(const Particle& p) const {
    if (simulationSpace == ParticleSimulationSpace::World) return p.velocity;
    return transform()->rotation() * p.velocity;
}

// A sphere round the box of particle positions, widened by the largest size. Positions (0, 0, 0)
// and (6, 8, 0) with size 2 give centre (3, 4, 0) and radius 5 + 2 = 7. False with no particles,
// leaving both outputs untouched, or when the result is not finite.
bool ParticleSystem::ParticleBounds(glm::vec3& center, float& radius) const {
    if (live.empty()) return false;
    glm::vec3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
    float biggest = 0;
    for (const Particle& p : live) {
        lo = glm::min(lo, p.position);
        hi = glm::max(hi, p.position);
        biggest = std::max(biggest, std::abs(SizeOf(p)));
    }
    center = 0.5f * (lo + hi);
    radius = 0.5f * glm::length(hi - lo) + biggest;
    if (simulationSpace == ParticleSimulationSpace::Local)
        center = transform()->position() + transform()->rotation() * center;
    return std::isfinite(radius) && std::isfinite(center.x + center.y + center.z);
}

}  // namespace eng
