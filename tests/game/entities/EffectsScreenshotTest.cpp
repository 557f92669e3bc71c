// The combat effects as a player sees them on a phone-sized portrait screen,
// drawn on a real GL context (SDL's offscreen driver on Mesa): damage
// numbers, a hit, a death dissolve, a freeze and a stun. The pictures go to
// $ISLES_SHOT_DIR when it is set, so a person can look at them. Skipped when
// no GL 3.3 context can be made.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/GlRenderer.h"
#include "engine/storage/Png.h"
#include "game/entities/FighterFixture.h"
#include "game/gameplay/TextDamage.h"
#include "game/skills/AOESkill.h"
#include "support/GlShot.h"
#include "support/OffscreenGl.h"

#if defined(__SANITIZE_ADDRESS__)
// Mesa keeps shader variants it builds while drawing where the leak checker
// cannot see them from the never-closed context; they are the driver's.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:swrast_dri.so\nleak:libLLVM\n";
}
#endif

namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;

class EffectsScreenshot : public FighterTest {
public:
    void SetUp() override {
        FighterTest::SetUp();
        if (!SharedOffscreenGl<kWidth, kHeight>().MakeCurrent())
            GTEST_SKIP() << "no GL 3.3 context: " << SDL_GetError();
        renderer = std::make_unique<eng::GlRenderer>();
        ASSERT_TRUE(renderer->Init());
        camera = MakeOutdoorCamera();
        camera->transform()->SetPosition({0, 7.5f, -7});
        camera->transform()->SetEulerAngles({38, 0, 0});
        eng::GameObject* ground = eng::GameObject::Create("Ground");
        ground->AddComponent<eng::MeshFilter>()->SetMesh(eng::Primitives::Plane(40, 40));
        ground->AddComponent<eng::MeshRenderer>()->SetSharedMaterial(GrassMaterial());
    }
    void TearDown() override {
        renderer.reset();
        FighterTest::TearDown();
    }

    eng::RgbaImage Shoot(const std::string& name) {
        return DrawAndSave(*renderer, kWidth, kHeight, TempDir(), name);
    }
    // Pixels around a world point (rows from the top) that pass `test`.
    template <class Test>
    int Count(const eng::RgbaImage& image, glm::vec3 world, int radius, Test&& test) const {
        const glm::vec3 s = camera->WorldToScreenPoint(world);
        const int cx = static_cast<int>(s.x);
        const int cy = kHeight - 1 - static_cast<int>(s.y);
        int n = 0;
        for (int y = std::max(cy - radius, 0); y < std::min(cy + radius, image.height); ++y)
            for (int x = std::max(cx - radius, 0); x < std::min(cx + radius, image.width); ++x) {
                const uint8_t* p = &image.pixels[static_cast<size_t>((y * image.width + x) * 4)];
                if (test(p[0], p[1], p[2])) ++n;
            }
        return n;
    }

    void Colour(Parts& p, glm::vec4 c) { p.bodyMat->color = c; }

    struct NumberPixels {
        int changed = 0;
        int white = 0;  // of those, near white
        int red = 0;    // of those, clearly red
    };
    // Draws the frame again with the damage numbers hidden and compares.
    NumberPixels WithoutNumbers(const eng::RgbaImage& with) {
        std::vector<eng::GameObject*> numbers;
        for (const auto& go : rt->objects)
            if (go && pool->IsSpawned(go.get()) && go->GetComponent<TextDamage>())
                numbers.push_back(go.get());
        for (eng::GameObject* n : numbers) n->SetActive(false);
        renderer->DrawFrame(kWidth, kHeight);
        eng::RgbaImage without = Shoot("without-numbers");
        for (eng::GameObject* n : numbers) n->SetActive(true);
        NumberPixels out;
        for (size_t i = 0; i + 3 < with.pixels.size() && i + 3 < without.pixels.size(); i += 4) {
            int d = 0;
            for (int k = 0; k < 3; ++k) d += std::abs(with.pixels[i + k] - without.pixels[i + k]);
            if (d < 60) continue;
            ++out.changed;
            const int r = with.pixels[i], g = with.pixels[i + 1], b = with.pixels[i + 2];
            if (std::min({r, g, b}) > 215) ++out.white;
            if (r > 180 && r > g + 80 && r > b + 80) ++out.red;
        }
        return out;
    }

    std::unique_ptr<eng::GlRenderer> renderer;
    eng::Camera* camera = nullptr;
};

TEST_F(EffectsScreenshot, HitsNumbersDeathFreezeAndStunReadAtPhoneSize) {
    eng::Random::InitState(3);
    Parts hero = Make<Player>("Hero", {0, 0, 0});
    Colour(hero, {0.2f, 0.45f, 0.9f, 1});
    Parts hit = Make<Monster>("Hit", {-1.8f, 0, 3});
    Parts frozen = Make<Monster>("Frozen", {1.8f, 0, 3});
    Parts stunned = Make<Monster>("Stunned", {-1.6f, 0, 6.5f});
    Parts dying = Make<Monster>("Dying", {1.8f, 0, 6.5f});
    for (Parts* m : {&hit, &frozen, &stunned, &dying}) Colour(*m, {0.85f, 0.35f, 0.25f, 1});
    Frame();

    hero.combat->DealDamageAt(hit.entity, 1, 0, 0);
    hit.combat->DealDamageAt(hero.entity, 2, 0, 0);
    frozen.entity->Freeze(5, 1);
    stunned.entity->Stun(5);
    dying.health->SetCurrent(0);
    rt->RunFor(0.25, kFrame);
    eng::RgbaImage mid = Shoot("effects-0.25s");
    ASSERT_EQ(mid.width, kWidth);
    // The numbers are big and white: drawn again without them, many pixels
    // change, most of them to near white.
    const NumberPixels white = WithoutNumbers(mid);
    EXPECT_GT(white.changed, 3000);
    EXPECT_GT(white.white, 2000);

    // The frozen fighter is drawn icy: blue above red where its body is.
    const int icy = Count(mid, frozen.entity->center(), 12, [](int r, int, int b) { return b > r + 40; });
    EXPECT_GT(icy, 200);
    // The stunned fighter has yellow stars over its head.
    const int stars = Count(mid, stunned.entity->top() + glm::vec3(0, 0.35f, 0), 40,
                            [](int r, int g, int b) { return r > 200 && g > 170 && b < 110; });
    EXPECT_GT(stars, 30);

    rt->RunFor(0.35, kFrame);
    eng::RgbaImage late = Shoot("effects-0.6s");
    // Turning red as they shrink away.
    const NumberPixels reddening = WithoutNumbers(late);
    EXPECT_GT(reddening.red, 300);
    // The dead fighter is gone: no body colour where it stood.
    const int body = Count(late, dying.entity->center(), 10,
                           [](int r, int g, int b) { return r > 150 && g < 110 && b < 100; });
    EXPECT_EQ(body, 0);
}

TEST_F(EffectsScreenshot, LevelUpReviveAndLandingShow) {
    Parts hero = Make<Player>("Hero", {-1.5f, 0, 3});
    Colour(hero, {0.2f, 0.45f, 0.9f, 1});
    Parts other = Make<Monster>("Other", {1.5f, 0, 3});
    Frame();
    effects->ShowLevelEffect(hero.entity->transform());
    effects->ShowReviveEffect(other.entity->transform());
    effects->ShowGroundedEffect({0, 0, 5.5f});
    effects->ShowDeathEffect({0, 0, 1});
    rt->RunFor(0.3, kFrame);
    eng::RgbaImage shot = Shoot("effects-levelup-revive");
    const int gold = Count(shot, hero.entity->center(), 60,
                           [](int r, int g, int b) { return r > 200 && g > 150 && b < 120; });
    EXPECT_GT(gold, 50);
}

// The normal attacks as a player sees them: each weapon's slash while it
// sweeps (before the blow lands) and its hit effect where the blow lands.
TEST_F(EffectsScreenshot, EachWeaponsSlashAndHitShowMidSwing) {
    rt->AddGeneratedAssetsDir(GameApp::GeneratedAssetsDir());
    // Nearer than the overview above, behind the hero as the game's camera is.
    camera->transform()->SetPosition({4.6f, 6.6f, -3.6f});
    camera->transform()->SetEulerAngles({38, -34, 0});
    const char* weapons[] = {"Cutlass",      "DualKatana", "IronMace",   "DarkSword",
                             "Combat",       "DarkStep",   "Electric",   "WaterKungFu",
                             "DragonBreath", "IceFruit",   "LightFruit", "DarkFruit"};
    for (const char* name : weapons) {
        SCOPED_TRACE(name);
        eng::Random::InitState(5);
        Parts hero = Make<Player>("Hero", {0, 0, 1});
        Colour(hero, {0.2f, 0.45f, 0.9f, 1});
        auto* tpl = eng::Resources::LoadAsset<eng::GameObject>(std::string("templates/items/") + name);
        ASSERT_NE(tpl, nullptr);
        auto* weapon = eng::Instantiate(tpl)->GetComponent<Weapon>();
        weapon->transform()->SetParent(hero.entity->transform(), false);
        hero.equipment->Wear(ItemType::FIGHTING, weapon);
        // Well inside the cone, off to the side where the hero does not hide the blow.
        const float halfCone = dynamic_cast<AOESkill*>(weapon->SkillsList().at(0))->affectedAngle / 2;
        const float side = glm::radians(std::min(halfCone - 6, 35.0f));
        Parts target =
            Make<Monster>("Target", glm::vec3(1.9f * std::sin(side), 0, 1 + 1.9f * std::cos(side)));
        target.entity->gameObject()->SetLayer(eng::LayerMask::NameToLayer("Monster"));
        Colour(target, {0.85f, 0.35f, 0.25f, 1});
        Frame();
        auto* attack = dynamic_cast<AOESkill*>(weapon->SkillsList().at(0));
        ASSERT_NE(attack, nullptr);
        attack->lookAtTarget = false;
        const int health = target.health->current();
        hero.equipment->CastSkill(0);
        ASSERT_EQ(hero.equipment->castingSkill.Get(), attack);
        const eng::RgbaImage before = Shoot(std::string("attack-") + name + "-0");
        // Just before the release: the slash (or the fruit's burst) is out.
        const double release = attack->castTime * attack->releaseDamageTime;
        rt->RunFor(release - 0.05, kFrame);
        ASSERT_EQ(target.health->current(), health);
        const eng::RgbaImage swing = Shoot(std::string("attack-") + name + "-1-swing");
        rt->RunFor(0.08, kFrame);
        ASSERT_LT(target.health->current(), health);
        const eng::RgbaImage hit = Shoot(std::string("attack-") + name + "-2-hit");
        // Pixels that differ clearly between two shots, within `radius` of a
        // world point (or anywhere when radius is 0).
        auto changed = [&](const eng::RgbaImage& a, const eng::RgbaImage& b, glm::vec3 world, int radius) {
            const glm::vec3 sp = camera->WorldToScreenPoint(world);
            const int cx = static_cast<int>(sp.x), cy = kHeight - 1 - static_cast<int>(sp.y);
            int n = 0;
            for (int y = 0; y < std::min(a.height, b.height); ++y)
                for (int x = 0; x < std::min(a.width, b.width); ++x) {
                    if (radius > 0 && (std::abs(x - cx) > radius || std::abs(y - cy) > radius)) continue;
                    const size_t i = static_cast<size_t>((y * a.width + x) * 4);
                    int d = 0;
                    for (int k = 0; k < 3; ++k) d += std::abs(a.pixels[i + k] - b.pixels[i + k]);
                    n += d > 90;
                }
            return n;
        };
        if (std::string(name) != "DragonBreath") {
            EXPECT_GT(changed(before, swing, {}, 0), 800) << "no slash to see";
        }
        const glm::vec3 contact = target.entity->col->ClosestPoint(hero.entity->center());
        EXPECT_GT(changed(swing, hit, contact, 30), 150) << "no hit to see";
        eng::DestroyImmediate(hero.entity->gameObject());
        eng::DestroyImmediate(target.entity->gameObject());
        rt->RunFor(2, kFrame);
    }
}

}  // namespace
