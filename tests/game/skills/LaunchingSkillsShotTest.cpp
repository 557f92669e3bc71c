// The shipped skills as a player sees them, drawn on a real GL context (SDL's
// offscreen driver on Mesa): each launching skill's payload in flight between
// the caster and its foe and what it leaves where it lands, each strike round
// its caster at the moments it shows, and the ground warning markers. The
// pictures go to $ISLES_SHOT_DIR when it is set, so a person can look at
// them. Skipped when no GL 3.3 context can be made.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/render/Camera.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/storage/Png.h"
#include "game/entities/NavmeshMovement.h"
#include "game/skills/SkillWarningZone.h"
#include "game/skills/payloads/PayloadFixture.h"
#include "support/GlShot.h"
#include "support/OffscreenGl.h"

namespace {

// A tall portrait picture. The height also serves as a search radius: 960 pixels either way from a
// point in view covers the whole 540 by 960 picture.
constexpr int kSkillShotWidth = 540;
constexpr int kSkillShotHeight = 960;

// Both cast tests work by difference: one picture of the fighters standing still, then pictures
// during the cast, compared pixel by pixel with Changed(). That only works while nothing but the
// skill changes between the shots, so SetUp removes the shared effects and each case seeds the
// random numbers and clears its fighters away.
class LaunchingSkillsShot : public PayloadTest {
public:
    void SetUp() override {
        PayloadTest::SetUp();
        // The skip leaves SetUp at once with renderer and camera still null. The test body then
        // does not run, but TearDown does.
        if (!SharedOffscreenGl<kSkillShotWidth, kSkillShotHeight>().MakeCurrent())
            GTEST_SKIP() << "no GL 3.3 context: " << SDL_GetError();
        // The item and effect templates that the tests load by path are looked up after this, so
        // the directory has to be added first.
        rt->AddGeneratedAssetsDir(GameApp::GeneratedAssetsDir());
        renderer = std::make_unique<eng::GlRenderer>();
        ASSERT_TRUE(renderer->Init());
        camera = MakeOutdoorCamera();
        // Behind and beside the caster, looking down the lane to its foe.
        camera->transform()->SetPosition({2.5f, 7, -6});
        // Pitched 31 degrees down from a height of 7, the middle of the view meets the ground
        // about 11.7 units away, near z = 5. The turn of -15 degrees brings it back from x = 2.5
        // to the lane around x = 0.
        camera->transform()->SetEulerAngles({31, -15, 0});
        // The box is 1 high and centred at y = -0.5, so its top lies at y = 0, where the fighters
        // stand. The mesh below repeats the same size so that the drawn ground and the box agree.
        eng::GameObject* ground = Box("Ground", {0, -0.5f, 0}, {40, 1, 40}, "Ground");
        ground->AddComponent<eng::MeshFilter>()->SetMesh(eng::Primitives::Box({40, 1, 40}));
        ground->AddComponent<eng::MeshRenderer>()->SetSharedMaterial(GrassMaterial());
        // Only the skills' own looks: no damage numbers or shared hit flashes.
        effects->textDamage = nullptr;
        // With the shared flash gone, change around a struck foe has to come from the skill
        // itself, which is what the landing check wants to know.
        effects->hitEffect = nullptr;
    }
    void TearDown() override {
        // The renderer goes before the fixture it draws for, the reverse of SetUp. After a skip it
        // is still null and the reset does nothing.
        renderer.reset();
        PayloadTest::TearDown();
    }

    eng::RgbaImage Shoot(const std::string& name) {
        return DrawAndSave(*renderer, kSkillShotWidth, kSkillShotHeight, TempDir(), name);
    }
    // Pixels that differ clearly between two shots, within `radius` of a
    // world point.
    int Changed(const eng::RgbaImage& a, const eng::RgbaImage& b, glm::vec3 world, int radius) const {
        const glm::vec3 sp = camera->WorldToScreenPoint(world);
        // Screen points count y upwards from the bottom while picture rows count down from the
        // top, so the row is flipped: a screen y of 0 becomes row 959.
        const int cx = static_cast<int>(sp.x), cy = kSkillShotHeight - 1 - static_cast<int>(sp.y);
        int n = 0;
        // The square is clipped to both pictures, so a point near or beyond an edge counts fewer
        // pixels instead of reading outside the arrays. The upper bounds are exclusive: a radius
        // of 60 looks at no more than 120 by 120, or 14400, pixels.
        for (int y = std::max(cy - radius, 0); y < std::min({cy + radius, a.height, b.height}); ++y)
            for (int x = std::max(cx - radius, 0); x < std::min({cx + radius, a.width, b.width}); ++x) {
                // Four bytes a pixel. The offset comes from the first picture's width and is used
                // for both, so the two shots must be equally wide.
                const size_t i = static_cast<size_t>((y * a.width + x) * 4);
                int d = 0;
                // Red, green and blue only; the alpha byte is left out of the sum.
                for (int k = 0; k < 3; ++k) d += std::abs(a.pixels[i + k] - b.pixels[i + k]);
                // The three differences must add up to more than 90. A shift of 30 in each channel
                // makes exactly 90 and is not counted, while 31 in each makes 93 and is.
                n += d > 90;
            }
        return n;
    }

    // The weapon's skill of that class (slots move as skills are added).
    static BaseSkill* SkillOf(Weapon& weapon, const std::string& type) {
        for (BaseSkill* s : weapon.SkillsList())
            if (s->TypeName() == type) return s;
        // Callers assert on the null, so a weapon without the named skill ends the whole test
        // there and the later cases are not run.
        return nullptr;
    }

    std::unique_ptr<eng::GlRenderer> renderer;
    eng::Camera* camera = nullptr;
};

// Each case is played in a cleared scene: a shot at rest, a shot at a set time after the release,
// then a shot at a set time after the first recorded hit. The release is called straight after the
// cast start, so the wind-up is skipped and the flight time counts from the release alone.
TEST_F(LaunchingSkillsShot, EachPayloadShowsInFlightAndWhereItLands) {
    struct Case {
        const char* weapon;
        const char* skill;
        // Seconds after the release for the flight shot, and after the first hit for the landing shot.
        double flight, landing;
        // How far ahead the foe stands.
        float foe = 7;
    };
    // Rows that stop after four values take the default distance of 7. A landing time of 0 asks
    // for the picture without further waiting once the hit is recorded.
    const Case cases[] = {
        {"FlameFruit", "FlameAutoAttack", 0.15, 0.1},
        {"FlameFruit", "BurningBlastSkill", 0.2, 0.08},
        {"SandFruit", "SandAutoAttack", 0.15, 0.1},
        {"SandFruit", "SandTornadoSkill", 0.6, 0.2},
        {"SmokeFruit", "SmokeAutoAttack", 0.15, 0.1},
        {"SmokeFruit", "SmokeBlastSkill", 0.25, 0.05},
        {"RumbleFruit", "RumbleAutoAttack", 0.1, 0.1},
        {"RumbleFruit", "RumbleDragonSkill", 0.2, 0.04},
        {"BombFruit", "BombAutoAttack", 0.3, 0.08},
        {"BombFruit", "TargetedBombSkill", 0.35, 0.08},
        {"IceFruit", "IceBirdSkill", 0.25, 0.08},
        {"Cutlass", "AirSlashSkill", 0.38, 0},
        {"DualKatana", "WhirlwindSkill", 0.2, 0},
        {"DarkSword", "SmokeBarrageSkill", 0.3, 0.05},
        {"SharkSaw", "SkyCycloneSkill", 0.6, 0.2},
        {"WaterKungFu", "DeadlyShowerSkill", 0.25, 0.1},
        {"IceFruit", "IceSpearsSkill", 0.2, 0.08},
        {"FlameFruit", "FlameDestroyerSkill", 1.1, 0.4},
        // Fists, hands, shells, bombs and a twister, from nearer where they reach.
        {"RubberFruit", "CannonSkill", 0.3, 0.05, 4},
        {"ChopFruit", "ChopAutoAttack", 0.2, 0.05, 5},
        {"ChopFruit", "ChopCallCanon", 1.0, 0.05, 5},
        {"ChopFruit", "ChopFury", 0.9, 0.3, 6},
        {"ChopFruit", "ChopTornado", 0.6, 0.1, 4},
    };
    for (const Case& c : cases) {
        const std::string name = std::string(c.weapon) + "-" + c.skill;
        SCOPED_TRACE(name);
        // The same seed for each case keeps its random draws independent of how many the cases
        // before it used.
        eng::Random::InitState(5);
        Caster hero = MakeCaster<Player>("Hero");
        hero.parts.bodyMat->color = {0.2f, 0.45f, 0.9f, 1};
        auto* tpl = eng::Resources::LoadAsset<eng::GameObject>(std::string("templates/items/") + c.weapon);
        ASSERT_NE(tpl, nullptr);
        auto* weapon = eng::Instantiate(tpl)->GetComponent<Weapon>();
        weapon->transform()->SetParent(hero.parts.entity->transform(), false);
        Parts foe = MakeMonster("Foe", {0, 0, c.foe});
        foe.bodyMat->color = {0.85f, 0.35f, 0.25f, 1};
        Frame();
        weapon->LoadSkill(hero.parts.entity);
        BaseSkill* skill = SkillOf(*weapon, c.skill);
        ASSERT_NE(skill, nullptr);
        hero.parts.entity->SetTarget(foe.entity);
        // Taken with the weapon loaded and the target set but before the cast begins, so that
        // neither counts as a change.
        const eng::RgbaImage before = Shoot("skill-" + name + "-0");
        skill->OnCastingStarted();
        skill->StartReleaseDamage();
        rt->RunFor(c.flight, kFrame);
        const eng::RgbaImage flight = Shoot("skill-" + name + "-1-flight");
        // If the payload already struck during the flight time, this returns without waiting, and
        // the landing time then counts from the flight shot. Otherwise it waits for the first hit,
        // up to the limit of 3.
        RunUntil([&] { return !hero.combat->hits.empty(); }, 3);
        ASSERT_FALSE(hero.combat->hits.empty());
        rt->RunFor(c.landing, kFrame);
        const eng::RgbaImage landing = Shoot("skill-" + name + "-2-landing");
        // Something crosses the lane (nothing else moves), and the foe is hit with something to see.
        EXPECT_GT(Changed(before, flight, {0, 1, c.foe / 2}, kSkillShotHeight), 300)
            << "nothing to see in flight";
        // Only the 60 pixels each way around the foe's centre are searched, so a payload still
        // visible elsewhere in the lane cannot pass for an impact.
        EXPECT_GT(Changed(before, landing, foe.entity->center(), 60), 400) << "nothing to see where it lands";
        // The cast is ended only after the last picture, and before the weapon that owns the skill
        // is destroyed.
        skill->OnFinishCast();
        eng::DestroyImmediate(weapon->gameObject());
        eng::DestroyImmediate(hero.parts.entity->gameObject());
        eng::DestroyImmediate(foe.entity->gameObject());
        // Effects can outlast the fighters. These four seconds let them run out, or they would
        // appear in the next case's picture at rest and spoil its comparison.
        rt->RunFor(4, kFrame);
    }
}

// A walking part on a floor of navigation mesh, for the skills that dash.
void WalkOnShotFloor(Entity& fighter) {
    eng::NavMeshGeometry floor;
    const glm::vec3 c[] = {{-20, 0, -20}, {20, 0, -20}, {20, 0, 20}, {-20, 0, 20}};
    // Both triangles list their corners so that the cross product of their edges points up: (40,
    // 0, 40) x (40, 0, 0) gives (0, 1600, 0). Together they cover the same 40 by 40 square as the
    // drawn ground.
    floor.AddTriangle(c[0], c[2], c[1], true);
    floor.AddTriangle(c[0], c[3], c[2], true);
    eng::NavMesh::AddNavMeshData(eng::NavMeshBuilder::Build(floor, eng::NavMeshBuildSettings{}));
    eng::GameObject* go = fighter.gameObject();
    auto* movement = go->AddComponent<NavmeshMovement>();
    movement->entity = &fighter;
    movement->agent = go->AddComponent<eng::NavMeshAgent>();
    movement->baseSpeed = 4;
    movement->blockLayer = eng::LayerMask::GetMask({"Default"});
    // The link runs both ways: the movement drives this fighter and its agent, and skills reach
    // the movement through the fighter.
    fighter.movement = movement;
}

// Unlike the payload test, this one plays the cast through at its own pace, with the wind-up, the
// release and the finish at the skill's own times, and takes pictures along the way. Each is
// compared with the one at rest over the whole view, since a strike may show anywhere round the
// caster.
TEST_F(LaunchingSkillsShot, EachStrikeShowsAtTheMomentsOfItsCast) {
    struct Case {
        const char* weapon;
        const char* skill;
        // Seconds after the cast start of each shot.
        std::vector<double> shots;
        // How far ahead the foe stands.
        float foe = 2.6f;
    };
    // Times must rise within a row, because the loop waits for them in turn and takes at most one
    // picture a frame. A time beyond the skill's castTime shows what the strike leaves behind.
    const Case cases[] = {
        {"DragonBreath", "DragonRushSkill", {0.12, 0.26, 1.06}, 6},
        {"DragonBreath", "DragonFlamesSkill", {0.7, 1.2, 2.0}},
        {"DragonBreath", "DragonExplosionSkill", {0.4, 0.85, 1.5, 2.25}, 6},
        {"Combat", "BarrageSkill", {0.45, 1.0}},
        {"DarkStep", "BreakDanceSkill", {0.5, 1.1}},
        {"Superhuman", "ThunderClapSkill", {0.4, 0.85}},
        {"WaterKungFu", "SteamChargedFistSkill", {0.65}},
        {"Electric", "ElectricFloorSkill", {0.3, 0.8}},
        {"Cutlass", "ConsecutiveSlashesSkill", {0.45, 0.8}},
        {"IronMace", "MaceSmashSkill", {0.7}},
        {"IronMace", "KillerComboSkill", {0.45, 0.8}},
        {"DualKatana", "TornadoSkill", {0.6, 1.1}},
        {"SharkSaw", "ExecutionSkill", {0.6, 1.2}},
        // The rubber flurry, the limb from the foot and the giant fist.
        {"RubberFruit", "RushSkill", {0.4, 1.2}, 2},
        {"RubberFruit", "SmashSkill", {0.5, 1.1}, 2},
        {"RubberFruit", "RubberElepantGun", {0.5, 0.7}, 3},
        // The dark, sand and rumble fruits' strikes.
        {"DarkFruit", "DarkRocksSkill", {0.45, 0.9, 1.6}, 6},
        {"DarkFruit", "DarkBlackSpiralSkill", {0.8, 1.8, 2.5}, 4},
        {"DarkFruit", "DarkBombSkill", {0.9, 1.9, 2.6}, 6},
        {"DarkFruit", "DarkBlackHoleSkill", {0.3, 1.2, 2.5}, 3},
        {"SandFruit", "DesertSwordSkill", {0.55, 0.75}, 4},
        {"SandFruit", "DesertFuneralSkill", {0.8, 1.8, 2.6}, 5},
        {"SandFruit", "HeavySandSkill", {0.7, 1.5}, 3},
        {"RumbleFruit", "SkyBeamSkill", {0.7, 0.9, 1.8}, 6},
        {"RumbleFruit", "SkyThunderSkill", {0.5, 1.2, 2.0}, 3},
        {"RumbleFruit", "ThunderBombSkill", {0.9, 1.7, 2.3}, 6},
    };
    for (const Case& c : cases) {
        const std::string name = std::string(c.weapon) + "-" + c.skill;
        SCOPED_TRACE(name);
        eng::Random::InitState(5);
        Caster hero = MakeCaster<Player>("Hero");
        hero.parts.bodyMat->color = {0.2f, 0.45f, 0.9f, 1};
        hero.parts.equipment->leftFootTransfrom = Anchor(hero.parts, "LeftFoot", {-0.2f, 0, 0});
        WalkOnShotFloor(*hero.parts.entity);
        auto* tpl = eng::Resources::LoadAsset<eng::GameObject>(std::string("templates/items/") + c.weapon);
        ASSERT_NE(tpl, nullptr);
        auto* weapon = eng::Instantiate(tpl)->GetComponent<Weapon>();
        weapon->transform()->SetParent(hero.parts.entity->transform(), false);
        Parts foe = MakeMonster("Foe", {0.4f, 0, c.foe});
        foe.bodyMat->color = {0.85f, 0.35f, 0.25f, 1};
        Frame();
        weapon->LoadSkill(hero.parts.entity);
        BaseSkill* skill = SkillOf(*weapon, c.skill);
        ASSERT_NE(skill, nullptr);
        hero.parts.entity->SetTarget(foe.entity);
        const eng::RgbaImage before = Shoot("strike-" + name + "-0");
        // The casting driver's calls, in its order, on the frame clock.
        const double start = eng::Time::time();
        skill->OnCastingStarted();
        bool released = false, finished = false;
        // Time moves only through the Frame() at the bottom, and the loop ends with the last
        // picture, which may be before or after the cast is over.
        for (size_t shot = 0; shot < c.shots.size();) {
            const double t = eng::Time::time() - start;
            // The flag makes the release happen once, on the first frame at or past its time.
            // Standing above the finish, it still comes first if both times are passed within one
            // frame.
            if (!released && t >= skill->releaseDamageTime) {
                released = true;
                skill->StartReleaseDamage();
            }
            if (!finished && t >= skill->castTime) {
                finished = true;
                skill->OnFinishCast();
            }
            // Runs on each frame until the finish, including the frame of the release, and no
            // longer once the cast is over.
            if (!finished) skill->OnUpdateCasting();
            if (t >= c.shots[shot]) {
                // The index moves on inside the name, so the pictures number from 1 after the "-0"
                // at rest. The message below therefore steps back by one to give the time just
                // shot.
                const eng::RgbaImage seen = Shoot("strike-" + name + "-" + std::to_string(++shot));
                EXPECT_GT(Changed(before, seen, hero.parts.entity->center(), kSkillShotHeight), 300)
                    << "nothing to see at " << c.shots[shot - 1] << " s";
            }
            Frame();
        }
        // When the last picture comes before castTime, the loop leaves the cast open, so it is
        // ended here before its objects are destroyed.
        if (!finished) skill->OnFinishCast();
        eng::DestroyImmediate(weapon->gameObject());
        eng::DestroyImmediate(hero.parts.entity->gameObject());
        eng::DestroyImmediate(foe.entity->gameObject());
        rt->RunFor(4, kFrame);
    }
}

TEST_F(LaunchingSkillsShot, TheWarningMarkersLieFlatOnTheGround) {
    eng::GameObject* zoneGo = eng::GameObject::Create("Warning Zone");
    auto* zone = zoneGo->AddComponent<SkillWarningZone>();
    zone->circleWarningTemplate =
        eng::Resources::LoadAsset<eng::GameObject>("templates/effects/skills/CircleWarning");
    zone->rectangleTemplate =
        eng::Resources::LoadAsset<eng::GameObject>("templates/effects/skills/RectangleWarning");
    ASSERT_NE(zone->circleWarningTemplate.Get(), nullptr);
    ASSERT_NE(zone->rectangleTemplate.Get(), nullptr);
    Frame();
    const eng::RgbaImage before = Shoot("warning-0");
    // Both markers are unrotated and placed at z = 1. The checks look at z = 3, two units ahead of
    // each placing point, where the ground should be covered.
    zone->ShowCircleWarning({1.5f, 0, 1}, glm::quat(1, 0, 0, 0), 4, 70, 1);
    zone->ShowRectangle({-2.5f, 0, 1}, glm::quat(1, 0, 0, 0), 1.5f, 5, 1);
    Frames(2);
    const eng::RgbaImage shown = Shoot("warning-1");
    EXPECT_GT(Changed(before, shown, {1.5f, 0, 3}, 80), 400) << "the sector";
    EXPECT_GT(Changed(before, shown, {-2.5f, 0, 3}, 40), 400) << "the rectangle";
    // The markers were asked for with a time of 1, so 1.2 takes the scene just past their end.
    rt->RunFor(1.2, kFrame);
    // Searched over the whole view this time, and up to 49 changed pixels are let through, so the
    // picture need not match the first one exactly.
    EXPECT_LT(Changed(before, Shoot("warning-2"), {0, 0, 3}, kSkillShotHeight), 50)
        << "gone after their time";
    // The pointer is static and outlives the test, so it is cleared here to keep this zone from
    // being found by a later one.
    SkillWarningZone::Instance = nullptr;
}

}  // namespace
