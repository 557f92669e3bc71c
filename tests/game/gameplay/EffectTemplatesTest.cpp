/*
 * Checks the effects against the game's real asset files, so an edit to the data alone can make
 * these tests fail. One test follows each effect from loading through drawing to its end, and one
 * spawns pooled instances twice to look for leftovers. The last reads the JSON files directly and
 * compares the field names of particle and trail entries with the engine's field tables. They
 * share a fixture that points the engine at the game's assets and makes a camera.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/FieldTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/pool/PoolRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameBuilder.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/UiSystem.h"
#include "game/GameApp.h"
#include "support/EngineFixture.h"

namespace {

// The shipped effect templates, read from the game's own assets: each loads
// without a complaint, draws in front of a camera, and the one-shots end.
class EffectTemplates : public EngineTest {
public:
    void SetUp() override {
        EngineTest::SetUp();
        // From here on loads read the game's own files, not ones written by a test.
        rt->SetAssetsDir(GameApp::AssetsDir());
        eng::UiSystem::Get().SetScreenSize({540, 960});
        camera = eng::GameObject::Create("Camera")->AddComponent<eng::Camera>();
    }
    eng::Camera* camera = nullptr;
};

TEST_F(EffectTemplates, EachLoadsDrawsAndEndsAsItShould) {
    struct Case {
        const char* name;
        bool oneShot;
    };
    const Case cases[] = {{"HitEffect", true},     {"GroundedEffect", true}, {"DeathEffect", true},
                          {"LevelUpEffect", true}, {"ReviveEffect", true},   {"StunEffect", false},
                          {"FreezeEffect", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops what the previous effect logged, so that a complaint is blamed on the right
        // template.
        log.Clear();
        auto* preset = eng::Resources::LoadAsset<eng::GameObject>(std::string("templates/effects/") + c.name);
        ASSERT_NE(preset, nullptr);
        EXPECT_TRUE(log.Lines(eng::LogLevel::Error).empty());
        EXPECT_TRUE(log.Lines(eng::LogLevel::Warning).empty());
        // Eight units along z from the origin, where the camera, left at its starting place, has
        // it in view.
        eng::GameObject* effect = eng::Instantiate(preset, {0, 0, 8}, glm::quat(1, 0, 0, 0));
        auto systems = effect->GetComponentsInChildren<eng::ParticleSystem>();
        EXPECT_FALSE(systems.empty());
        for (auto* ps : systems)
            EXPECT_NE(ps->gameObject()->GetComponent<eng::ParticleSystemRenderer>(), nullptr)
                << ps->gameObject()->name() << " has nothing to draw it";
        // Six steps of 0.1 carry the effect 0.6 sideways, which gives it both time and movement
        // before the drawing is checked.
        for (int f = 0; f < 6; ++f) {
            effect->transform()->SetPosition(effect->transform()->position() + glm::vec3(0.1f, 0, 0));
            Frame();
        }
        eng::FramePlan plan;
        eng::FrameBuilder::Build(*camera, false, plan);
        // The number of batches would prove little, as a batch can be empty; the vertex total
        // shows that there is something to draw.
        size_t drawn = 0;
        for (const auto& b : plan.particles) drawn += b.vertices.size();
        EXPECT_GT(drawn, 0u);
        // 256 frames at 1/64 s are 4 seconds. By then the one-shots must have stopped by
        // themselves, while the stun and freeze effects must still be running.
        Frames(256);
        for (auto* ps : systems) EXPECT_EQ(ps->isStopped(), c.oneShot) << ps->gameObject()->name();
        // Gone at once, not at the end of a frame, so the next case starts without this effect's
        // particles in view.
        eng::DestroyImmediate(effect);
    }
}

// Through a pool, as the game spawns its effects: the second spawn somewhere
// else starts afresh there, with nothing of the first left behind; a blade's
// trail likewise.
TEST_F(EffectTemplates, APooledSparkAndTrailStartOverAtEachSpawn) {
    eng::Pool* pool = eng::PoolRegistry::Create("Effects");
    auto* hit = eng::Resources::LoadAsset<eng::GameObject>("templates/effects/HitEffect");
    auto* cutlass = eng::Resources::LoadAsset<eng::GameObject>("templates/items/Cutlass");
    ASSERT_TRUE(hit && cutlass);
    // The trail is a child inside the weapon's template and is spawned by itself; renaming a node
    // on this path makes the lookup fail.
    eng::Transform* blade = cutlass->transform()->Find("Model/Trail");
    ASSERT_NE(blade, nullptr);
    eng::GameObject* trail = blade->gameObject();
    // The two places are about 4.2 apart, well beyond the limits of 1.5 and 1.0 used below, so a
    // particle or trail point left from the first spawn shows up in the second round.
    for (glm::vec3 at : {glm::vec3(-2, 0, 8), glm::vec3(2, 1, 9)}) {
        SCOPED_TRACE(at.x);
        eng::SpawnHandle s = pool->Spawn(hit, at, glm::quat(1, 0, 0, 0));
        eng::SpawnHandle t = pool->Spawn(trail, at, glm::quat(1, 0, 0, 0));
        ASSERT_TRUE(s.gameObject() && t.gameObject());
        for (int f = 0; f < 4; ++f) {
            // The trail moves 0.2 a frame and ends 0.8 from its start, so its own points stay
            // within the limit of 1.0.
            t.gameObject()->transform()->SetPosition(at + glm::vec3(0.2f * static_cast<float>(f + 1), 0, 0));
            Frame();
        }
        auto* ps = s.gameObject()->GetComponentInChildren<eng::ParticleSystem>();
        ASSERT_NE(ps, nullptr);
        // Without a live particle the loop below would pass with nothing checked.
        ASSERT_GT(ps->particleCount(), 0);
        for (const eng::Particle& p : ps->particles())
            EXPECT_LT(glm::distance(ps->WorldPosition(p), at), 1.5f);
        auto* tr = t.gameObject()->GetComponent<eng::TrailRenderer>();
        ASSERT_GT(tr->positionCount(), 1);
        for (const eng::TrailPoint& p : tr->Points()) EXPECT_LT(glm::distance(p.position, at), 1.0f);
        // Both go back before the next round, so that the pool can hand out the used instances
        // again.
        pool->Despawn(s);
        pool->Despawn(t);
    }
}

// The scene and template reader passes over names it does not know, so a
// field that moved (the renderer's old over-life settings) would quietly stop
// working: every particle and trail entry in the game's data uses only names
// its type has.
TEST_F(EffectTemplates, EveryParticleAndTrailEntryInTheDataNamesRealFields) {
    auto known = [](auto&& object) {
        // "enabled" is accepted in addition to the names that the field table lists.
        std::set<std::string> names{"enabled"};
        for (const eng::FieldInfo& f : eng::FieldTable::Of(object)) names.insert(f.name);
        return names;
    };
    eng::ParticleSystem system;
    eng::ParticleSystemRenderer look;
    eng::TrailRenderer trail;
    const std::map<std::string, std::set<std::string>> fields = {{"ParticleSystem", known(system)},
                                                                 {"ParticleSystemRenderer", known(look)},
                                                                 {"TrailRenderer", known(trail)}};
    int entries = 0;
    // Passes over objects without a text "type" and types that are not in the map. An entry is
    // counted before its fields are looked at, so one without any fields still adds to the total.
    auto check = [&](const eng::Json& entry, const std::string& file) {
        auto type = entry.find("type");
        if (type == entry.end() || !type->is_string()) return;
        auto it = fields.find(type->get<std::string>());
        if (it == fields.end()) return;
        ++entries;
        auto f = entry.find("fields");
        if (f == entry.end() || !f->is_object()) return;
        for (auto field = f->begin(); field != f->end(); ++field)
            EXPECT_TRUE(it->second.count(field.key()))
                << file << ": " << it->first << " has no field \"" << field.key() << "\"";
    };
    // A std::function, because the lambda has to call itself by name. Objects and arrays are both
    // descended into, so components nested at any depth are found, and an object that was checked
    // is still searched further.
    std::function<void(const eng::Json&, const std::string&)> walk = [&](const eng::Json& j,
                                                                         const std::string& file) {
        if (j.is_object()) check(j, file);
        if (j.is_object() || j.is_array())
            for (const auto& [key, value] : j.items()) walk(value, file);
    };
    for (const auto& entry : std::filesystem::recursive_directory_iterator(GameApp::AssetsDir())) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        // The last argument turns parse exceptions off: a malformed file gives a discarded value
        // and is skipped instead of ending the test.
        eng::Json j = eng::Json::parse(in, nullptr, false);
        if (!j.is_discarded()) walk(j, entry.path().string());
    }
    // Guards against an empty pass: with a wrong folder or a changed layout no entry would be
    // found, and the checks above would never run.
    EXPECT_GT(entries, 5);
}

}  // namespace
