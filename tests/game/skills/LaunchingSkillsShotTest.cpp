// The shipped launching skills as a player sees them, drawn on a real GL
// context (SDL's offscreen driver on Mesa): each one's payload in flight
// between the caster and its foe, and what it leaves where it lands. The
// pictures go to $ISLES_SHOT_DIR when it is set, so a person can look at
// them. Skipped when no GL 3.3 context can be made.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/storage/Png.h"
#include "game/skills/payloads/PayloadFixture.h"
#include "support/GlShot.h"
#include "support/OffscreenGl.h"

namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;

class LaunchingSkillsShot : public PayloadTest {
public:
    void SetUp() override {
        PayloadTest::SetUp();
        if (!SharedOffscreenGl<kWidth, kHeight>().MakeCurrent())
            GTEST_SKIP() << "no GL 3.3 context: " << SDL_GetError();
        rt->AddGeneratedAssetsDir(GameApp::GeneratedAssetsDir());
        renderer = std::make_unique<eng::GlRenderer>();
        ASSERT_TRUE(renderer->Init());
        camera = MakeOutdoorCamera();
        // Behind and beside the caster, looking down the lane to its foe.
        camera->transform()->SetPosition({2.5f, 7, -6});
        camera->transform()->SetEulerAngles({31, -15, 0});
        eng::GameObject* ground = Box("Ground", {0, -0.5f, 0}, {40, 1, 40}, "Ground");
        ground->AddComponent<eng::MeshFilter>()->SetMesh(eng::Primitives::Box({40, 1, 40}));
        ground->AddComponent<eng::MeshRenderer>()->SetSharedMaterial(GrassMaterial());
        // Only the skills' own looks: no damage numbers or shared hit flashes.
        effects->textDamage = nullptr;
        effects->hitEffect = nullptr;
    }
    void TearDown() override {
        renderer.reset();
        PayloadTest::TearDown();
    }

    eng::RgbaImage Shoot(const std::string& name) {
        return DrawAndSave(*renderer, kWidth, kHeight, TempDir(), name);
    }
    // Pixels that differ clearly between two shots, within `radius` of a
    // world point.
    int Changed(const eng::RgbaImage& a, const eng::RgbaImage& b, glm::vec3 world, int radius) const {
        const glm::vec3 sp = camera->WorldToScreenPoint(world);
        const int cx = static_cast<int>(sp.x), cy = kHeight - 1 - static_cast<int>(sp.y);
        int n = 0;
        for (int y = std::max(cy - radius, 0); y < std::min({cy + radius, a.height, b.height}); ++y)
            for (int x = std::max(cx - radius, 0); x < std::min({cx + radius, a.width, b.width}); ++x) {
                const size_t i = static_cast<size_t>((y * a.width + x) * 4);
                int d = 0;
                for (int k = 0; k < 3; ++k) d += std::abs(a.pixels[i + k] - b.pixels[i + k]);
                n += d > 90;
            }
        return n;
    }

    std::unique_ptr<eng::GlRenderer> renderer;
    eng::Camera* camera = nullptr;
};

TEST_F(LaunchingSkillsShot, EachPayloadShowsInFlightAndWhereItLands) {
    struct Case {
        const char* weapon;
        int skill;
        // Seconds after the release for the flight shot, and after the first hit for the landing shot.
        double flight, landing;
    };
    const Case cases[] = {
        {"FlameFruit", 0, 0.15, 0.1},  {"FlameFruit", 1, 0.2, 0.08},  {"SandFruit", 0, 0.15, 0.1},
        {"SandFruit", 1, 0.6, 0.2},    {"SmokeFruit", 0, 0.15, 0.1},  {"SmokeFruit", 1, 0.25, 0.05},
        {"RumbleFruit", 0, 0.1, 0.1},  {"RumbleFruit", 1, 0.2, 0.04}, {"BombFruit", 0, 0.3, 0.08},
        {"BombFruit", 1, 0.35, 0.08},  {"IceFruit", 1, 0.25, 0.08},   {"Cutlass", 1, 0.38, 0},
        {"DualKatana", 1, 0.2, 0},     {"DarkSword", 1, 0.3, 0.05},   {"SharkSaw", 1, 0.6, 0.2},
        {"WaterKungFu", 2, 0.25, 0.1},
    };
    for (const Case& c : cases) {
        const std::string name = std::string(c.weapon) + std::to_string(c.skill);
        SCOPED_TRACE(name);
        eng::Random::InitState(5);
        Caster hero = MakeCaster<Player>("Hero");
        hero.parts.bodyMat->color = {0.2f, 0.45f, 0.9f, 1};
        auto* tpl = eng::Resources::LoadAsset<eng::GameObject>(std::string("templates/items/") + c.weapon);
        ASSERT_NE(tpl, nullptr);
        auto* weapon = eng::Instantiate(tpl)->GetComponent<Weapon>();
        weapon->transform()->SetParent(hero.parts.entity->transform(), false);
        Parts foe = MakeMonster("Foe", {0, 0, 7});
        foe.bodyMat->color = {0.85f, 0.35f, 0.25f, 1};
        Frame();
        weapon->LoadSkill(hero.parts.entity);
        BaseSkill* skill = weapon->SkillsList().at(static_cast<size_t>(c.skill));
        hero.parts.entity->SetTarget(foe.entity);
        const eng::RgbaImage before = Shoot("skill-" + name + "-0");
        skill->OnCastingStarted();
        skill->StartReleaseDamage();
        rt->RunFor(c.flight, kFrame);
        const eng::RgbaImage flight = Shoot("skill-" + name + "-1-flight");
        RunUntil([&] { return !hero.combat->hits.empty(); }, 3);
        ASSERT_FALSE(hero.combat->hits.empty());
        rt->RunFor(c.landing, kFrame);
        const eng::RgbaImage landing = Shoot("skill-" + name + "-2-landing");
        // Something crosses the lane (nothing else moves), and the foe is hit with something to see.
        EXPECT_GT(Changed(before, flight, {0, 1, 3.5f}, kHeight), 300) << "nothing to see in flight";
        EXPECT_GT(Changed(before, landing, foe.entity->center(), 60), 400) << "nothing to see where it lands";
        skill->OnFinishCast();
        eng::DestroyImmediate(weapon->gameObject());
        eng::DestroyImmediate(hero.parts.entity->gameObject());
        eng::DestroyImmediate(foe.entity->gameObject());
        rt->RunFor(4, kFrame);
    }
}

}  // namespace
