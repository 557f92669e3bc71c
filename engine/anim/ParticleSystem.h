// A particle effect's data and live particles: how long one cycle lasts,
// whether it loops, what it emits (a rate and bursts at cycle times) from
// which shape, and how each particle starts and changes over its life. It
// plays whenever its object is enabled when `playOnAwake` is set (pooled
// effects play on spawn), and simulates after the frame's updates, so it sees
// where animators and tweens put its object. The renderer draws `particles()`.
//
// World-space particles keep the place they were born at, so they stay
// behind a moving emitter; local-space ones move with it. Randomness comes
// from a stream seeded from the engine's generator at each fresh Play.
#pragma once

#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

#include "engine/anim/ColorGradient.h"
#include "engine/anim/FloatCurve.h"
#include "engine/anim/RandomRange.h"
#include "engine/core/Component.h"
#include "engine/core/Enum.h"
#include "engine/core/Serialize.h"

namespace eng {

enum class ParticleSimulationSpace { Local, World };
ENG_ENUM(ParticleSimulationSpace, Local, World)

// Where particles start and which way they go, in the object's own axes
// (turned and scaled with it). Sphere: inside the ball, outward. Hemisphere:
// the upper half (+y), outward. Cone: from a disc of `shapeRadius` across
// the object's forward (+z), spreading up to `shapeAngle` from it. Circle: a
// flat disc in the object's xz plane, outward along it, or the part of it
// `shapeArc` degrees wide centred on +z (a slash's crescent). Box: inside
// `shapeBoxSize` centred on the object, going up (+y).
enum class ParticleShape { Sphere, Hemisphere, Cone, Circle, Box };
ENG_ENUM(ParticleShape, Sphere, Hemisphere, Cone, Circle, Box)

// `count` particles at `time` seconds into each cycle, again `cycles` times
// in all, `interval` seconds apart.
struct ParticleBurst {
    float time = 0;
    int count = 10;
    int cycles = 1;
    float interval = 0.1f;

    template <class V>
    void Visit(V& v) {
        v("time", time);
        v("count", count);
        v("cycles", cycles);
        v("interval", interval);
    }
};

// One live particle, in the system's simulation space (world, or the
// object's position and rotation for local space).
struct Particle {
    glm::vec3 position{0};
    glm::vec3 velocity{0};
    glm::vec4 color{1};  // at birth; colour over life multiplies it
    float size = 1;      // at birth; size over life multiplies it
    float rotation = 0;  // degrees about the view axis
    float age = 0;
    float lifetime = 1;
};

class ParticleSystem final : public Behaviour {
    ENG_TYPE(ParticleSystem, Behaviour)

    template <class V>
    void Visit(V& v) {
        v("duration", duration);
        v("looping", looping);
        v("playOnAwake", playOnAwake);
        v("startDelay", startDelay);
        v("startLifetime", startLifetime);
        v("startSpeed", startSpeed);
        v("startSize", startSize);
        v("startRotation", startRotation);
        v("startColor", startColor);
        v("gravity", gravity);
        v("simulationSpace", simulationSpace);
        v("maxParticles", maxParticles);
        v("emissionRate", emissionRate);
        v("bursts", bursts);
        v("shape", shape);
        v("shapeRadius", shapeRadius);
        v("shapeThickness", shapeThickness);
        v("shapeAngle", shapeAngle);
        v("shapeArc", shapeArc);
        v("arcSweep", arcSweep);
        v("shapeBoxSize", shapeBoxSize);
        v("sizeOverLife", sizeOverLife);
        v("colorOverLife", colorOverLife);
    }

    // Most particles one system keeps, whatever `maxParticles` asks.
    static constexpr int kParticleLimit = 10000;

    // Emitting, or not yet done: a system that does not loop stays playing
    // until its last particle dies after its duration.
    bool isPlaying() const { return playing && !paused; }
    bool isPaused() const { return paused; }
    bool isStopped() const { return !playing && !paused; }
    bool isEmitting() const { return isPlaying() && (looping || clock < duration); }
    // Seconds since emission began (after the start delay), pauses excluded.
    float time() const { return static_cast<float>(clock); }
    int particleCount() const { return static_cast<int>(live.size()); }
    const std::vector<Particle>& particles() const { return live; }

    // Starts from the beginning unless paused, when it resumes.
    void Play(bool withChildren = true);
    // Stops and clears its particles.
    void Stop(bool withChildren = true);
    void Pause(bool withChildren = true);
    void Clear(bool withChildren = true);
    // Emits `count` particles from the shape where the object is now; a
    // stopped system starts playing.
    void Emit(int count);

    // Size and colour of a particle now, over-life curves applied.
    float SizeOf(const Particle& p) const;
    glm::vec4 ColorOf(const Particle& p) const;
    // Where a particle's position is in the world.
    glm::vec3 WorldPosition(const Particle& p) const;
    glm::vec3 WorldVelocity(const Particle& p) const;
    // A sphere around every live particle (sizes included); false with none.
    bool ParticleBounds(glm::vec3& center, float& radius) const;

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    // Numbers read from data that would stop or break the effect (a
    // negative lifetime, count or radius) are logged with the file and
    // object and put back to the defaults.
    void OnFieldsRead(const SerialContext& ctx);

    float duration = 5;
    bool looping = true;
    bool playOnAwake = true;
    float startDelay = 0;  // seconds after Play before the first emission
    RandomRange<float> startLifetime{1};
    RandomRange<float> startSpeed{5};
    RandomRange<float> startSize{1};
    RandomRange<float> startRotation{0};  // degrees
    RandomRange<glm::vec4> startColor{glm::vec4(1)};
    float gravity = 0;  // units per second squared, pulling down in the world
    ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
    int maxParticles = 1000;
    float emissionRate = 10;  // particles per second while emitting
    std::vector<ParticleBurst> bursts;
    ParticleShape shape = ParticleShape::Hemisphere;
    float shapeRadius = 1;
    // Share of the radius particles start in, from the rim inwards: 0 the
    // surface (or the circle's edge) only, 1 the whole volume.
    float shapeThickness = 1;
    float shapeAngle = 25;  // degrees, the cone's half-angle
    float shapeArc = 360;   // degrees of the circle used, centred on +z
    // Births go along the arc from its right end (+x) to its left over each
    // cycle's duration, in the order they are due, instead of at random
    // places: a blade's sweep.
    bool arcSweep = false;
    glm::vec3 shapeBoxSize{1, 1, 1};
    FloatCurve sizeOverLife;
    ColorGradient colorOverLife;

private:
    // The emitter's place for one frame's births: from where it was at the
    // last step to where it is now.
    struct Frame {
        glm::vec3 fromPosition, toPosition;
        glm::quat fromRotation, toRotation;
        glm::vec3 scale;
    };

    void PlayOne();
    void StopOne();
    void PauseOne();
    void Restart();
    template <class Fn>
    void ForTree(bool withChildren, Fn&& fn);
    void Reserve();
    // `cycleShare`: how far into its cycle the birth falls (0..1), or < 0
    // when it has no place in the cycle (Emit).
    void Spawn(const Frame& frame, float along, float age, float cycleShare = -1);
    void EmitOver(double from, double to, float frameDelta, const Frame& frame);
    void NoteEmitterPlace();
    float Unit();

    std::vector<Particle> live;
    bool playing = false;
    bool paused = false;
    double clock = 0;
    float delayLeft = 0;
    double rateCarry = 0;  // share of the next rate particle already due
    uint64_t rng = 0;
    glm::vec3 lastPosition{0};
    glm::quat lastRotation{1, 0, 0, 0};
};

}  // namespace eng
