/*
 * Runs the particle simulation frame by frame and checks where particles are born, when, and with
 * what values. A test takes a quiet system from the fixture, sets only the parts it is about,
 * plays it and steps a known number of 1/64 second frames, so that counts and times can be worked
 * out by hand. Later tests load systems from JSON written on the spot and check the copies made
 * from them, as well as the errors logged for bad values. Tests that loop over cases switch off
 * each system before making the next.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "support/EngineFixture.h"

namespace {

using eng::ParticleShape;
using eng::ParticleSimulationSpace;

class ParticleSimulation : public EngineTest {
public:
    // A system that emits nothing by itself until a test sets its emission.
    eng::ParticleSystem* Make(const char* name = "Effect") {
        // With no speed and no radius a particle is born exactly at the emitter and stays there,
        // and a life of 10 s outlasts the runs that keep this value. Positions and counts then
        // depend only on what the test changes.
        auto* go = eng::GameObject::Create(name);
        auto* ps = go->AddComponent<eng::ParticleSystem>();
        ps->emissionRate = 0;
        ps->startSpeed = 0;
        ps->startLifetime = 10;
        ps->shapeRadius = 0;
        ps->Stop();  // each test plays it once set up
        return ps;
    }
    // Moves `go` by `step` every frame for `frames` frames.
    void Slide(eng::GameObject* go, glm::vec3 step, int frames) {
        for (int i = 0; i < frames; ++i) {
            // The move comes before the frame, so the system finds the emitter at its new place
            // when it steps.
            go->transform()->SetPosition(go->transform()->position() + step);
            Frame();
        }
    }
    static std::vector<glm::vec3> WorldPositions(const eng::ParticleSystem& ps) {
        std::vector<glm::vec3> out;
        // Goes through WorldPosition because a particle's own position is relative to the emitter
        // in Local space; this makes both spaces comparable.
        for (const eng::Particle& p : ps.particles()) out.push_back(ps.WorldPosition(p));
        return out;
    }
};

TEST_F(ParticleSimulation, WorldSpaceParticlesStayWhereTheyWereBornAndLocalOnesFollowTheEmitter) {
    for (auto space : {ParticleSimulationSpace::World, ParticleSimulationSpace::Local}) {
        SCOPED_TRACE(eng::EnumName(space));
        auto* ps = Make();
        ps->simulationSpace = space;
        ps->emissionRate = 32;
        ps->Play();
        // Half a second at 4 units a second along x.
        Slide(ps->gameObject(), {4 * kFrame, 0, 0}, 32);
        // 32 a second over half a second is 16 births; one less is allowed for a birth that falls
        // on the edge of the last frame.
        ASSERT_GE(ps->particleCount(), 15);
        std::vector<float> xs;
        for (const glm::vec3& p : WorldPositions(*ps)) xs.push_back(p.x);
        std::sort(xs.begin(), xs.end());
        float here = ps->transform()->position().x;
        if (space == ParticleSimulationSpace::World) {
            // The emitter has gone from 0 to 2, so the oldest particle must still be near 0 and
            // the newest near 2.
            EXPECT_LT(xs.front(), 0.2f);
            EXPECT_NEAR(xs.back(), here, 0.2f);
            // Births between frames are placed between the frame's two emitter places: an even stream.
            for (size_t i = 1; i < xs.size(); ++i) EXPECT_LT(xs[i] - xs[i - 1], 0.2f) << i;
        } else {
            // Local particles have no speed of their own, so all of them sit exactly on the
            // emitter wherever it has gone.
            for (float x : xs) EXPECT_FLOAT_EQ(x, here);
        }
        ps->gameObject()->SetActive(false);
    }
}

TEST_F(ParticleSimulation, AnEmitterMovedWhileTimeIsHeldStartsItsNextBirthsWhereItIs) {
    auto* ps = Make();
    ps->simulationSpace = ParticleSimulationSpace::World;
    ps->emissionRate = 640;  // ten a frame, spread over it
    ps->Play();
    Frames(4);
    // At scale 0 frames still run but no time passes, so nothing is born during them.
    eng::Time::SetTimeScale(0);
    Frame();
    ps->transform()->SetPosition({50, 0, 0});
    // This held frame lets the system take note of the new place. The next births are spread
    // between the emitter's last and current places, which are then both 50; without it they could
    // be strewn between 0 and 50.
    Frame();
    eng::Time::SetTimeScale(1);
    int before = ps->particleCount();
    Frames(2);
    // Makes sure there are new births, or the check below would pass on the old particles alone.
    ASSERT_GT(ps->particleCount(), before);
    // The old ones stay at the start; the new ones are all at the new place, none smeared between.
    for (const glm::vec3& p : WorldPositions(*ps)) EXPECT_TRUE(p.x == 0 || p.x == 50) << p.x;
}

TEST_F(ParticleSimulation, BurstsComeAtTheirCycleTimesAndRepeatWithTheLoop) {
    struct Case {
        const char* name;
        bool looping;
        std::vector<eng::ParticleBurst> bursts;
        std::vector<std::pair<int, int>>
            framesAndCount;  // after this many frames in all, this many particles
    };
    // Burst values are time, count, cycles and interval. A burst due at time t comes out in the
    // frame that begins at t: one due at 0.5 s is missing after 31 frames and there after 33, and
    // its second cycle at 0.75 s is missing after 48 and there after 49. In the looping cases a
    // loop is 64 frames, so the burst at 0.25 s comes in frame 17 and again in frame 81, giving 6
    // by frame 90.
    const Case cases[] = {
        {"twice, a quarter second apart",
         false,
         {{0.5f, 12, 2, 0.25f}},
         {{31, 0}, {33, 12}, {48, 12}, {49, 24}, {128, 24}}},
        {"at the start of every loop", true, {{0, 5, 1, 0}}, {{1, 5}, {63, 5}, {65, 10}, {129, 15}}},
        {"two bursts, one past the loop never comes",
         true,
         {{0.25f, 3, 1, 0}, {1.5f, 7, 1, 0}},
         {{17, 3}, {90, 6}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* ps = Make();
        ps->looping = c.looping;
        ps->duration = 1;
        ps->bursts = c.bursts;
        ps->Play();
        int done = 0;
        for (auto [frames, count] : c.framesAndCount) {
            // The table counts frames from the start of play, so only the difference is stepped.
            Frames(frames - done);
            done = frames;
            EXPECT_EQ(ps->particleCount(), count) << "after " << frames << " frames";
        }
        // Switched off so that the next case does not run beside it.
        ps->gameObject()->SetActive(false);
    }
}

// Every shape, on an object turned and stretched: each start point and
// heading, taken back into the object's own unscaled axes, lies in the shape.
TEST_F(ParticleSimulation, ShapesTurnAndStretchWithTheirObject) {
    // A quarter turn, a different scale on each axis and an offset: mixing up axes or applying
    // turn and scale in the wrong order would put points outside the shape.
    const glm::quat turn = glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0));
    const glm::vec3 scale(2, 3, 0.5f);
    const glm::vec3 at(5, 1, -2);
    for (auto shape : {ParticleShape::Sphere, ParticleShape::Hemisphere, ParticleShape::Cone,
                       ParticleShape::Circle, ParticleShape::Box}) {
        SCOPED_TRACE(eng::EnumName(shape));
        auto* ps = Make();
        // In World space the particle's position and velocity already carry the object's turn,
        // scale and place, which the checks below undo.
        ps->simulationSpace = ParticleSimulationSpace::World;
        ps->shape = shape;
        ps->shapeRadius = 1;
        ps->shapeAngle = 30;
        ps->shapeBoxSize = {1, 2, 4};
        ps->startSpeed = 1;
        ps->transform()->SetPositionAndRotation(at, turn);
        ps->transform()->SetLocalScale(scale);
        // Emit works on a stopped system and at once. No frame follows, so the particles are still
        // at their start points.
        ps->Emit(300);
        ASSERT_EQ(ps->particleCount(), 300);
        glm::vec3 extent(0);
        for (const eng::Particle& p : ps->particles()) {
            // Undoes the placement from the outside in: first the offset, then the turn, then the
            // scale.
            glm::vec3 local = (glm::inverse(turn) * (p.position - at)) / scale;
            // A direction has no offset to take away, but the scale changes its length, so it is
            // brought back to length 1 before its parts are compared with cosines and signs.
            glm::vec3 heading = glm::normalize(glm::inverse(turn) * p.velocity / scale);
            // Keeps the furthest reach on each axis, to see afterwards that the whole shape was
            // used.
            extent = glm::max(extent, glm::abs(local));
            const float eps = 1e-4f;
            switch (shape) {
                case ParticleShape::Sphere:
                    EXPECT_LE(glm::length(local), 1 + eps);
                    break;
                case ParticleShape::Hemisphere:
                    EXPECT_LE(glm::length(local), 1 + eps);
                    EXPECT_GE(local.y, -eps);
                    EXPECT_GE(heading.y, -eps);
                    break;
                // The cone starts from a disc at z = 0 and opens along +z. A heading within 30
                // degrees of that axis has a z part of at least cos 30, about 0.866.
                case ParticleShape::Cone:
                    EXPECT_NEAR(local.z, 0, eps);
                    EXPECT_LE(glm::length(glm::vec2(local)), 1 + eps);
                    EXPECT_GE(heading.z, std::cos(glm::radians(30.0f)) - eps);
                    break;
                // The circle lies flat in the xz plane, and its particles head out within that
                // plane.
                case ParticleShape::Circle:
                    EXPECT_NEAR(local.y, 0, eps);
                    EXPECT_NEAR(heading.y, 0, eps);
                    EXPECT_LE(glm::length(glm::vec2(local.x, local.z)), 1 + eps);
                    break;
                // The size {1, 2, 4} is the full length of each side, so points lie within half of
                // it: 0.5, 1 and 2. All of them head along +y.
                case ParticleShape::Box:
                    EXPECT_LE(std::abs(local.x), 0.5f + eps);
                    EXPECT_LE(std::abs(local.y), 1 + eps);
                    EXPECT_LE(std::abs(local.z), 2 + eps);
                    EXPECT_NEAR(heading.y, 1, eps);
                    break;
            }
        }
        // The shape is filled out, not squeezed into a corner of it.
        float reach = shape == ParticleShape::Box ? extent.z / 2 : std::max({extent.x, extent.y, extent.z});
        // The long side of the box reaches 2 and is halved, so that every shape is measured
        // against a full reach of 1. With 300 points some come beyond 0.8.
        EXPECT_GT(reach, 0.8f);
        ps->gameObject()->SetActive(false);
    }
}

// A slash: the rim of a 100 degree arc ahead, at random places, or swept
// from its right end to its left in the order the births fall due.
TEST_F(ParticleSimulation, AnArcKeepsToItsOpeningAndASweepCrossesItInOrder) {
    for (bool sweep : {false, true}) {
        SCOPED_TRACE(sweep ? "swept" : "scattered");
        auto* ps = Make();
        ps->shape = ParticleShape::Circle;
        ps->shapeRadius = 1;
        // Thickness 0 leaves only the rim, which is why each particle is expected at distance 1
        // from the centre.
        ps->shapeThickness = 0;
        ps->shapeArc = 100;
        ps->arcSweep = sweep;
        ps->looping = false;
        ps->duration = 0.5f;
        ps->emissionRate = 128;
        ps->Play();
        // 40 frames are 0.625 s, past the 0.5 s duration, so the sweep has run its full course.
        // 128 a second for 0.5 s gives about 64 births, and none has died yet.
        Frames(40);
        ASSERT_GE(ps->particleCount(), 60);
        // Starts beyond the radius, so the first particle passes the order check whatever its
        // place.
        float lastSide = 2;
        float rightmost = -2, leftmost = 2;
        bool ordered = true;
        for (const eng::Particle& p : ps->particles()) {
            // The angle is measured from +z towards +x, so the 100 degree opening runs from -50 to
            // 50.
            const float degrees = glm::degrees(std::atan2(p.position.x, p.position.z));
            EXPECT_LE(std::abs(degrees), 50 + 1e-3f);
            EXPECT_NEAR(glm::length(p.position), 1, 1e-4f);
            // On the rim x is the sine of the angle, which only rises between -50 and 50 degrees.
            // A falling x in the list therefore means a sweep from right to left, provided the
            // list keeps the order of birth.
            ordered = ordered && p.position.x <= lastSide;
            lastSide = p.position.x;
            rightmost = std::max(rightmost, p.position.x);
            leftmost = std::min(leftmost, p.position.x);
        }
        // Works both ways: 60 or more scattered places practically never happen to fall in order.
        EXPECT_EQ(ordered, sweep);
        // Both ends of the opening are reached.
        EXPECT_GT(rightmost, 0.6f);
        // The ends lie at sin 50, about 0.77 either way; 0.6 is passed at about 37 degrees, which
        // leaves room for chance in the scattered case.
        EXPECT_LT(leftmost, -0.6f);
        ps->gameObject()->SetActive(false);
    }
}

TEST_F(ParticleSimulation, StartDelayHoldsTheFirstEmissionAndStartValuesComeFromTheirRanges) {
    auto* ps = Make();
    ps->startDelay = 0.5f;
    ps->emissionRate = 64;
    ps->startRotation = {10, 80};
    ps->startSize = {0.5f, 1.5f};
    ps->startColor = {glm::vec4(1, 0, 0, 1), glm::vec4(1, 1, 0, 1)};
    ps->Play();
    // The delay of 0.5 s is 32 frames. One frame short of that the system counts as playing, yet
    // its clock has not left 0.
    Frames(31);
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FLOAT_EQ(ps->time(), 0);
    // 40 frames in all, 8 of them after the delay: the clock reads 8 / 64 = 0.125, and 64 a second
    // gives 8 births.
    Frames(9);
    EXPECT_NEAR(ps->time(), 0.125f, 1e-6f);
    ASSERT_GE(ps->particleCount(), 8);
    float lowest = 360, highest = -360;
    for (const eng::Particle& p : ps->particles()) {
        lowest = std::min(lowest, p.rotation);
        highest = std::max(highest, p.rotation);
        EXPECT_GE(p.size, 0.5f);
        EXPECT_LE(p.size, 1.5f);
        // Both ends of the colour range have full red and differ only in green, so red must stay
        // at 1 while green may fall anywhere between 0 and 1.
        EXPECT_FLOAT_EQ(p.color.x, 1);
        EXPECT_GE(p.color.y, 0);
        EXPECT_LE(p.color.y, 1);
    }
    EXPECT_GE(lowest, 10);
    EXPECT_LE(highest, 80);
    // The values must also differ from one another; a single angle used for all particles would
    // pass the two checks above.
    EXPECT_GT(highest - lowest, 20);
}

TEST_F(ParticleSimulation, SizeAndColourFollowTheirCurvesOverEachLife) {
    auto* ps = Make();
    ps->startLifetime = 1;
    ps->startSize = 2;
    ps->startColor = glm::vec4(1, 1, 0.5f, 1);
    ps->sizeOverLife = eng::FloatCurve({{0, 0.5f}, {0.5f, 2}, {1, 0}});
    ps->colorOverLife = eng::ColorGradient({{0, glm::vec4(1)}, {1, glm::vec4(1, 0, 0, 0)}});
    // One particle at time 0, so its age is the time since Play and, with a life of 1 s, also the
    // place on the curves.
    ps->bursts = {{0, 1, 1, 0}};
    ps->looping = false;
    ps->duration = 0.5f;
    ps->Play();
    struct Case {
        int frames;  // since Play
        float size;
        glm::vec4 color;
    };
    // Curves are linear between keys and multiply the start value. At 16 frames, a quarter of the
    // life, the size curve is halfway from 0.5 to 2, so 1.25 * 2 = 2.5, and the gradient is (1,
    // 0.75, 0.75, 0.75), which halves the blue start value 0.5 * 0.75 to 0.375. At 48 frames the
    // size curve is halfway from 2 to 0, so 1 * 2 = 2.
    const Case cases[] = {{16, 2.5f, {1, 0.75f, 0.375f, 0.75f}},
                          {32, 4, {1, 0.5f, 0.25f, 0.5f}},
                          {48, 2, {1, 0.25f, 0.125f, 0.25f}}};
    int done = 0;
    for (const Case& c : cases) {
        Frames(c.frames - done);  // the burst is born as the first frame begins
        done = c.frames;
        ASSERT_EQ(ps->particleCount(), 1);
        const eng::Particle& p = ps->particles()[0];
        EXPECT_NEAR(ps->SizeOf(p), c.size, 1e-4f) << c.frames;
        glm::vec4 color = ps->ColorOf(p);
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(color[i], c.color[i], 1e-4f) << c.frames << " channel " << i;
    }
    // 68 frames are past the particle's 1 s life, and the 0.5 s duration is long over, so the
    // system stops by itself.
    Frames(20);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_TRUE(ps->isStopped());
}

// The same seed gives the same particles, however the frames fall on the
// clock; particle randomness takes one value per play from the game's generator.
TEST_F(ParticleSimulation, ASeededRunIsRepeatedExactly) {
    auto run = [this] {
        // Puts the game's generator back to the same state, so both runs start from equal values.
        eng::Random::InitState(99);
        auto* ps = Make();
        ps->simulationSpace = ParticleSimulationSpace::World;
        ps->shape = ParticleShape::Cone;
        ps->shapeRadius = 0.5f;
        ps->startSpeed = {1, 4};
        ps->startLifetime = {0.5f, 1};
        ps->emissionRate = 40;
        ps->gravity = 3;
        ps->Play();
        Slide(ps->gameObject(), {0.05f, 0, 0.02f}, 40);
        std::vector<glm::vec3> out = WorldPositions(*ps);
        // Adds the generator's next value to the result, so the comparison also notices a run that
        // drew a different number of values. The remainder keeps it small enough for a float to
        // hold exactly.
        out.push_back(glm::vec3(static_cast<float>(eng::Random::NextUInt() % 1000)));
        // Gone at once, so the first run's system takes no part in the frames of the second.
        eng::DestroyImmediate(ps->gameObject());
        return out;
    };
    std::vector<glm::vec3> first = run();
    std::vector<glm::vec3> second = run();
    // About 25 births in 40 frames, of which only the earliest can have died. This keeps two
    // nearly empty lists from counting as a match.
    ASSERT_GT(first.size(), 20u);
    EXPECT_EQ(first, second);
}

TEST_F(ParticleSimulation, DataSetsEveryPartAndACopyPlaysTheSameFromItsOwnPlace) {
    // A pair such as [0.3, 0.6] gives the two ends of a range and a single number stands for a
    // fixed value; colours take two lists of four in the same way.
    WriteAsset("effects/Hit.json", R"({"template": {"name": "Hit", "components": [{"type": "ParticleSystem",
        "fields": {"duration": 0.4, "looping": false, "startDelay": 0.1, "startLifetime": [0.3, 0.6],
                   "startSpeed": [2, 5], "startSize": 0.4, "startRotation": [0, 90],
                   "startColor": [[1, 0.8, 0.3, 1], [1, 0.5, 0.1, 1]], "gravity": 4,
                   "simulationSpace": "World", "maxParticles": 50, "emissionRate": 0,
                   "bursts": [{"time": 0, "count": 16}],
                   "shape": "Cone", "shapeRadius": 0.1, "shapeThickness": 0, "shapeAngle": 40,
                   "shapeBoxSize": [1, 2, 3],
                   "sizeOverLife": [[0, 1], [1, 0]],
                   "colorOverLife": [[0, [1, 1, 1, 1]], [0.7, [1, 1, 1, 0.8]], [1, [1, 1, 1, 0]]]}}]}})");
    auto* hit = eng::Resources::LoadAsset<eng::GameObject>("effects/Hit");
    ASSERT_NE(hit, nullptr);
    ASSERT_TRUE(log.Lines(eng::LogLevel::Error).empty());
    auto* copy = eng::Instantiate(hit, {3, 0, 0}, glm::quat(1, 0, 0, 0))->GetComponent<eng::ParticleSystem>();
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(copy->looping);
    EXPECT_FLOAT_EQ(copy->startDelay, 0.1f);
    EXPECT_FLOAT_EQ(copy->startLifetime.max, 0.6f);
    EXPECT_FLOAT_EQ(copy->startColor.max.y, 0.5f);
    EXPECT_FLOAT_EQ(copy->startRotation.max, 90);
    EXPECT_EQ(copy->simulationSpace, ParticleSimulationSpace::World);
    EXPECT_EQ(copy->shape, ParticleShape::Cone);
    EXPECT_FLOAT_EQ(copy->shapeThickness, 0);
    EXPECT_EQ(copy->shapeBoxSize, glm::vec3(1, 2, 3));
    ASSERT_EQ(copy->bursts.size(), 1u);
    EXPECT_EQ(copy->bursts[0].count, 16);
    ASSERT_EQ(copy->colorOverLife.keys.size(), 3u);
    EXPECT_FLOAT_EQ(copy->colorOverLife.keys[1].color.w, 0.8f);
    // The size falls in a straight line from 1 to 0, so a quarter of the way along it is 0.75.
    EXPECT_FLOAT_EQ(copy->sizeOverLife.Evaluate(0.25f), 0.75f);

    // 8 frames are 0.125 s, past the delay of 0.1 s and short of the shortest life of 0.3 s, so
    // all 16 particles are out and alive.
    Frames(8);  // past the delay: the burst is out
    EXPECT_EQ(copy->particleCount(), 16);
    // Taken again from its pool somewhere else: it starts over there, with nothing left behind.
    copy->gameObject()->SetActive(false);
    copy->transform()->SetPosition({-40, 0, 0});
    copy->gameObject()->SetActive(true);
    // No frame has run since it was switched on, so a count above 0 could only be particles kept
    // from the first use.
    EXPECT_EQ(copy->particleCount(), 0);
    Frames(8);
    ASSERT_EQ(copy->particleCount(), 16);
    // In the short time since the burst a speed of at most 5 carries a particle well under 3
    // units, while one born at the old place would be more than 40 away.
    for (const glm::vec3& p : WorldPositions(*copy)) EXPECT_LT(glm::distance(p, glm::vec3(-40, 0, 0)), 3.0f);
}

TEST_F(ParticleSimulation, BadDataIsReportedAndHugeCountsAreHeldToTheLimit) {
    // The last member has a default because most rows expect the same wording; the unknown
    // enumerator brings its own.
    struct Case {
        const char* fields;
        const char* field;
        const char* reason = "has a value of the wrong type";
    };
    // The rows are keys that go back in time, a colour with three channels instead of four, three
    // numbers where a range takes at most two, and a shape name that does not exist.
    const Case cases[] = {
        {R"("sizeOverLife": [[0.5, 1], [0.2, 2]])", "sizeOverLife"},
        {R"("colorOverLife": [[0, [1, 1, 1]]])", "colorOverLife"},
        {R"("startSize": [1, 2, 3])", "startSize"},
        {R"("shape": "Torus")", "shape", R"(has "Torus", not one of its enumerators)"},
    };
    int n = 0;
    for (const Case& c : cases) {
        // Cleared for each case, so a message from an earlier one cannot satisfy the check.
        log.Clear();
        // The counter runs on through both tables, so each case has a file name of its own.
        std::string name = "effects/Bad" + std::to_string(n++);
        WriteAsset(name + ".json", std::string(R"({"template": {"name": "Bad", "components": [{"type": )") +
                                       R"("ParticleSystem", "fields": {)" + c.fields + "}}]}}");
        eng::Resources::LoadAsset<eng::GameObject>(name);
        EXPECT_TRUE(log.ContainsAt(eng::LogLevel::Error, name + ": field \"" + c.field + "\" " + c.reason))
            << c.fields;
    }

    // Numbers of the right type that would stop or break the effect.
    const std::pair<const char*, const char*> ranges[] = {
        {R"("duration": -1)", "duration -1 is not above 0; 5 is used"},
        {R"("startLifetime": -1)", "startLifetime -1 to -1 is not a range above 0; 1 is used"},
        {R"("startSize": [-1, 2])", "startSize -1 to 2 is below 0; 1 is used"},
        {R"("maxParticles": -1)", "maxParticles -1 is below 0; 1000 is used"},
        {R"("emissionRate": -1)", "emissionRate -1 is below 0; 10 is used"},
        {R"("shapeRadius": -1)", "shapeRadius -1 is below 0; 1 is used"},
        {R"("bursts": [{"time": 0, "count": -1}])", "bursts[0].count -1 is below 0; 10 is used"},
        {R"("bursts": [{"time": -1, "count": 3, "cycles": 0}])", "bursts[0].time -1 is below 0; 0 is used"},
        {R"("bursts": [{"time": 0, "count": 3, "cycles": 0}])", "bursts[0].cycles 0 is below 1; 1 is used"},
    };
    // These values have the right type but lie out of range. Each is replaced by the value the
    // message names, and the asset still loads. The system sits on a child, so the message has to
    // name the object that holds it, not the root.
    for (const auto& [fields, line] : ranges) {
        log.Clear();
        std::string name = "effects/Bad" + std::to_string(n++);
        WriteAsset(name + ".json",
                   std::string(R"({"template": {"name": "Bad", "children": [{"name": "Spark", )") +
                       R"("components": [{"type": "ParticleSystem", "fields": {)" + fields +
                       "}}]}], \"components\": []}}");
        auto* loaded = eng::Resources::LoadAsset<eng::GameObject>(name);
        ASSERT_NE(loaded, nullptr) << fields;
        EXPECT_TRUE(log.ContainsAt(eng::LogLevel::Error, name + ": ParticleSystem on 'Spark': " + line))
            << fields << ::testing::PrintToString(log.Lines(eng::LogLevel::Error));
        // A copy of the mended template has nothing left to report.
        log.Clear();
        // The value was put right in the loaded template itself, so copying it does not bring the
        // error up again.
        eng::Instantiate(loaded);
        EXPECT_TRUE(log.Lines(eng::LogLevel::Error).empty()) << fields;
    }

    auto* flood = Make();
    // The system's own maximum is set far above the engine's limit, so only that limit can hold
    // the count. 1e9 a second is over 15 million births in one frame, and with a life of 100 s
    // none dies in between.
    flood->maxParticles = 1 << 30;
    flood->emissionRate = 1e9f;
    flood->startLifetime = 100;
    flood->Play();
    Frames(2);
    EXPECT_EQ(flood->particleCount(), eng::ParticleSystem::kParticleLimit);
}

}  // namespace
