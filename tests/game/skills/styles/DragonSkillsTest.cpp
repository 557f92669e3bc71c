// Dragon Breath's skills: the homing orb with its stun and its blast a
// second later, the two fiery heads that burn each fighter once, and the
// double rush with its strikes, cancelled cleanly.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/core/Resources.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/tween/Tweens.h"
#include "game/entities/NavmeshMovement.h"
#include "game/skills/SkillFixture.h"
#include "game/skills/styles/DragonExplosionSkill.h"
#include "game/skills/styles/DragonFlamesSkill.h"
#include "game/skills/styles/DragonRushSkill.h"

namespace {

// Shared ground for the orb, the flames and the rush. The effect templates stand in for real
// effects, so the tests can count them with Out and read where they were put with Placed. The
// walking ground is built only when a test asks for it through Walk.
class DragonSkillsTest : public SkillTest {
public:
    void SetUp() override {
        SkillTest::SetUp();
        orb = Template("TestOrb");
        tornado = Template("TestTornado");
        blast = Template("TestBlast");
    }

    DragonExplosionSkill* GiveExplosion(const Parts& p) {
        // The four numbers are the cast time, the release time, the range and the damage
        // multiplier. The release at 0.4 s, half a second of flight and one more second put the
        // blast at about 1.9 s, after the 1.5 s cast is over.
        auto* skill = Give<DragonExplosionSkill>(p, {1.5f, 0.4f, 9, 2});
        skill->holdEffect = orb;
        skill->tornadoEffect = tornado;
        skill->explodeEffect = blast;
        skill->explodeLifeTime = 1;
        return skill;
    }

    // Ground, a navigation mesh and a walking part, so the fighter can dash.
    void Walk(const Parts& p) {
        // The ground is kept in the fixture, so a test that makes several walkers adds the
        // navigation mesh and the box once and not once per fighter.
        if (!ground) {
            eng::NavMeshGeometry floor;
            const glm::vec3 c[] = {{-40, 0, -40}, {40, 0, -40}, {40, 0, 40}, {-40, 0, 40}};
            // Both triangles are wound so that their normals point up: for the first, (80, 0, 80)
            // crossed with (80, 0, 0) gives a positive y. The other order would turn the floor
            // face down.
            floor.AddTriangle(c[0], c[2], c[1], true);
            floor.AddTriangle(c[0], c[3], c[2], true);
            eng::NavMesh::AddNavMeshData(eng::NavMeshBuilder::Build(floor, eng::NavMeshBuildSettings{}));
            // The box is 1 high and centred at -0.5, which puts its top at y 0, level with the
            // navigation mesh.
            ground = Box("Ground", {0, -0.5f, 0}, {80, 1, 80}, "Ground");
        }
        eng::GameObject* go = p.entity->gameObject();
        auto* agent = go->AddComponent<eng::NavMeshAgent>();
        auto* movement = go->AddComponent<NavmeshMovement>();
        movement->entity = p.entity;
        movement->agent = agent;
        movement->baseSpeed = 4;
        // Only the Default layer blocks a walker. The floor is on the Ground layer, so the
        // fighter's own footing does not stop its dash.
        movement->blockLayer = eng::LayerMask::GetMask({"Default"});
        p.entity->movement = movement;
    }

    eng::Ref<eng::GameObject> orb, tornado, blast;
    eng::Ref<eng::GameObject> ground;
};

// Two casts follow each other with the same fighters. In the first the runner moves during the
// flight, which shows that the orb follows it and that the stun is centred on the landing; in the
// second it stands still, which shows that nothing is left over from the first.
TEST_F(DragonSkillsTest, TheOrbHomesOntoItsTargetStunsAroundItAndBlastsASecondLaterOnce) {
    for (Kind kind : {Kind::Player, Kind::Monster, Kind::Rival}) {
        SCOPED_TRACE(Name(kind));
        Parts p = MakeCaster(kind);
        DragonExplosionSkill* skill = GiveExplosion(p);
        Parts runner = MakeVictim(kind, "Runner", {0, 0, 5});
        // The second collider tells the two blows apart: the stun counts colliders, so the runner
        // takes the flat damage twice, while the blast counts fighters and hits it once.
        SecondCollider(runner);
        // Within 4 of where the runner will be when the orb lands, not of where it stood.
        Parts near = MakeVictim(kind, "Near", {0, 0, 9.8f});
        // From the release the runner walks 2 units a second for about 0.5 s, from z 5 to about z
        // 6. Near at 9.8 is then 3.8 away, though it was 4.8 from the starting point; Far at 10.8
        // is still 4.8 away and outside the radius of 4.
        Parts far = MakeVictim(kind, "Far", {0, 0, 10.8f});
        Frame();
        const int flat = DamageOf(p, 0);
        const int full = DamageOf(p, 2);
        for (const Parts& f : {runner, near, far}) Steady(f);
        std::vector<int> health = {runner.health->current(), near.health->current(), far.health->current()};
        // Gives the health lost since the last call for that fighter and takes the present health
        // as the new baseline. Each call uses up what it reports, so the stun and the blast are
        // weighed apart, and a fighter must be asked about once per blow.
        auto lost = [&](size_t i, const Parts& f) {
            const int l = health[i] - f.health->current();
            health[i] = f.health->current();
            return l;
        };

        for (int cast = 0; cast < 2; ++cast) {
            SCOPED_TRACE(cast == 0 ? "first cast, the runner walking away" : "second cast right after");
            p.entity->SetTarget(runner.entity);
            Cast(p, skill);
            ASSERT_TRUE(Casting(p, skill));
            const double start = eng::Time::time();
            double released = -1, landed = -1;
            glm::vec3 landing{0};
            // The 2 s limit keeps an orb that never lands from hanging the test; landed then stays
            // at -1 and the assertion after the loop fails.
            while (landed < 0 && eng::Time::time() - start < 2) {
                // The first time, the runner walks away at 2 units a second from the release on.
                if (cast == 0 && released >= 0)
                    runner.entity->transform()->SetPosition(runner.entity->position() +
                                                            glm::vec3(0, 0, 2 * kFrame));
                Frame();
                if (released < 0 && Out(orb) == 1) released = eng::Time::time();
                if (Out(tornado) == 1) {
                    landed = eng::Time::time();
                    // The landing point is kept now because the tornado has gone back by the time
                    // the blast is compared with it.
                    landing = Placed(tornado)[0];
                    EXPECT_EQ(Out(orb), 0) << "the orb is back as it lands";
                }
            }
            ASSERT_GE(released, 0);
            ASSERT_GE(landed, 0);
            EXPECT_NEAR(released - start, 0.4, kFrame + 1e-6);
            EXPECT_NEAR(landed - released, 0.5, kFrame + 1e-6);
            EXPECT_NEAR(glm::distance(landing, runner.entity->position()), 0, 1e-4f) << "on the runner";
            // The stun: the flat damage only, once per collider, a sure second's stun.
            EXPECT_EQ(lost(0, runner), 2 * flat);
            EXPECT_EQ(lost(1, near), flat);
            EXPECT_EQ(lost(2, far), 0);
            EXPECT_DOUBLE_EQ(runner.entity->stunTimeEnd, landed + 1);
            EXPECT_DOUBLE_EQ(near.entity->stunTimeEnd, landed + 1);
            // The blast a second later, once per fighter.
            while (eng::Time::time() + kFrame < landed + 1 - 1e-9) {
                // The loop stops one frame short of the blast, checking that each frame until then
                // costs nobody health. The small margin keeps rounding from running it one frame
                // too far, which would swallow the blast in here.
                Frame();
                EXPECT_EQ(lost(0, runner) + lost(1, near), 0);
            }
            Frame();
            EXPECT_DOUBLE_EQ(eng::Time::time(), landed + 1);
            EXPECT_EQ(Out(tornado), 0);
            ASSERT_EQ(Placed(blast).size(), 1u);
            // The blast is placed 2 units above the spot where the orb landed, not where the
            // runner is by then.
            EXPECT_NEAR(glm::distance(Placed(blast)[0], landing + glm::vec3(0, 2, 0)), 0, 1e-4f);
            EXPECT_EQ(lost(0, runner), full);
            EXPECT_EQ(lost(1, near), full);
            EXPECT_EQ(lost(2, far), 0);
            while (Casting(p, skill)) Frame();
        }
        Frames(70);
        EXPECT_EQ(Out(orb) + Out(tornado) + Out(blast), 0);
        for (const Parts& f : {p, runner, near, far}) Gone(f);
        Frame();
    }
}

// The release at 0.4 s and half a second of flight put the landing at 0.9 s. A cancel at 0.6 s
// catches the orb in the air, so neither blow falls; one at 1.0 s comes after the landing, and the
// blast due at about 1.9 s still falls.
TEST_F(DragonSkillsTest, ACancelInFlightStopsTheOrbButNotABlastAlreadyOnItsWay) {
    for (double cancelAt : {0.6, 1.0}) {
        SCOPED_TRACE(cancelAt);
        Parts p = MakeMonster("Caster", {});
        DragonExplosionSkill* skill = GiveExplosion(p);
        Parts target = MakeVictim(Kind::Monster, "Target", {0, 0, 4});
        Frame();
        p.entity->SetTarget(target.entity);
        Steady(target);
        const int health = target.health->current();
        Cast(p, skill);
        const double start = eng::Time::time();
        while (eng::Time::time() - start < cancelAt - 1e-9) Frame();
        p.equipment->CancelCast(false);
        EXPECT_EQ(Out(orb), 0);
        Frames(128);
        const bool landedFirst = cancelAt > 0.9;
        EXPECT_EQ(health - target.health->current() > 0, landedFirst);
        // The target has a single collider, so a landed orb costs it the flat damage once for the
        // stun and then the full blow. No landing means no loss at all.
        EXPECT_EQ(health - target.health->current(), landedFirst ? DamageOf(p, 0) + DamageOf(p, 2) : 0);
        EXPECT_EQ(Out(orb) + Out(tornado) + Out(blast), 0);
        Gone(p);
        Gone(target);
        Frame();
    }
}

// The tag is read from each collider and not from the fighter as a whole. A fighter whose
// colliders all carry it takes nothing, even as the chosen target, while one untagged collider is
// enough to be hit.
TEST_F(DragonSkillsTest, CollidersTaggedMonsterAreSparedByTheOrb) {
    Parts p = MakePlayer();
    DragonExplosionSkill* skill = GiveExplosion(p);
    Parts tagged = MakeMonster("Tagged", {0, 0, 3});
    tagged.entity->gameObject()->SetTag("Monster");
    Parts half = MakeMonster("HalfTagged", {1, 0, 3});
    half.entity->gameObject()->SetTag("Monster");
    // Added after the tag is set and itself left untagged, so this fighter has one collider of
    // each sort. Its loss holds the flat damage once, not twice, because the tagged collider does
    // not count.
    SecondCollider(half);
    Frame();
    p.entity->SetTarget(tagged.entity);
    Steady(tagged);
    Steady(half);
    const int a = tagged.health->current(), b = half.health->current();
    Cast(p, skill);
    Frames(200);
    EXPECT_EQ(tagged.health->current(), a);
    EXPECT_EQ(b - half.health->current(), DamageOf(p, 0) + DamageOf(p, 2)) << "only by its untagged collider";
}

class DragonFlamesTest : public DragonSkillsTest {
public:
    // Two heads without animators: the test moves them.
    eng::GameObject* Heads() {
        eng::GameObject* go = Template("TestDragon");
        auto* dragon = go->AddComponent<DragonFlamesObject>();
        // The order matters to the tests: index 0 is the left head and index 1 the right one.
        for (const char* name : {"HeadL", "HeadR"})
            dragon->dragonHead.emplace_back(Child(go, name)->transform());
        return go;
    }
};

// The fighters cover three cases: one within reach of both heads at the same moment, one that
// comes into reach while the heads are already out, and one that is dead. The second cast shows
// that having been burnt is remembered per cast and not for good.
TEST_F(DragonFlamesTest, EachFighterIsBurntOnceByEitherHeadWhileTheHeadsAreOut) {
    for (Kind kind : {Kind::Player, Kind::Monster, Kind::Rival}) {
        SCOPED_TRACE(Name(kind));
        Parts p = MakeCaster(kind);
        auto* skill = Give<DragonFlamesSkill>(p, {1, 0.3f, 6, 1.5f});
        skill->lookAtTarget = false;
        skill->dragonTemplate = Heads();
        Parts both = MakeVictim(kind, "BothHeads", {0, 0, 5});
        Parts walker = MakeVictim(kind, "WalksIn", {-3, 0, 12});
        Parts dead = MakeVictim(kind, "Dead", {3, 0, 6});
        Frame();
        // Dead stands 1 unit from where the right head will be, so only its lack of health can
        // keep it from being burnt.
        dead.health->SetCurrent(0);
        const int burn = DamageOf(p, 1.5f);
        for (int cast = 0; cast < 2; ++cast) {
            SCOPED_TRACE(cast);
            // The first cast ended with this fighter in reach, so it is put back. At z 12 it is 7
            // units from the left head and out of reach until it is moved.
            walker.entity->transform()->SetPosition({-3, 0, 12});
            Cast(p, skill);
            const double cast0 = eng::Time::time();
            eng::Ref<DragonFlamesObject> heads;
            const std::vector<Loss> losses = Watch({both, walker, dead}, 1.5, [&] {
                DragonFlamesObject* out = skill->leftDragon.Get();
                // The skill may still hold the heads of the cast before, which are inactive by
                // then. Waiting for active ones finds the moment of this cast's release, and their
                // position is checked before the test moves them.
                if (!heads && out != nullptr && out->gameObject()->activeInHierarchy()) {
                    heads = out;
                    EXPECT_NEAR(glm::distance(out->transform()->position(),
                                              p.entity->position() + glm::vec3(0, 2.5f, 0)),
                                0, 1e-4f);
                }
                if (!heads) return;
                // Both heads reach the first fighter in the same frame.
                heads->dragonHead[0]->SetPosition({-3, 0, 5});
                heads->dragonHead[1]->SetPosition({3, 0, 5});
                // Moves the walker to 1 unit from the left head about half a second after the
                // release. The burn must follow at this time, which shows that the heads look for
                // fighters for as long as they are out and not just once.
                if (eng::Time::time() - cast0 > 0.8) walker.entity->transform()->SetPosition({-3, 0, 6});
            });
            ASSERT_TRUE(heads);
            ASSERT_EQ(Of(losses, 0).size(), 1u);
            // The test moves the heads in the frame after the release.
            EXPECT_NEAR(Of(losses, 0)[0].at, 0.3, 2 * kFrame) << "burnt from the release on";
            EXPECT_EQ(Of(losses, 0)[0].amount, burn);
            ASSERT_EQ(Of(losses, 1).size(), 1u) << "walked into a head's reach, burnt once";
            EXPECT_NEAR(Of(losses, 1)[0].at, 0.8, 2 * kFrame);
            EXPECT_EQ(Of(losses, 1)[0].amount, burn);
            EXPECT_TRUE(Of(losses, 2).empty());
            Frames(64);
            EXPECT_FALSE(heads->gameObject()->activeInHierarchy()) << "back 1.5 s after the heads' attack";
            Frames(64);  // the player's cooldown
        }
        for (const Parts& f : {p, both, walker, dead}) Gone(f);
        Frame();
    }
}

// Here the template's own animators move the heads, so the test checks that the real motion
// reaches both a fighter straight ahead and one to the side, and burns each once.
TEST_F(DragonFlamesTest, TheShippedHeadsRiseStrikeAndGoBackAfterTheirAttack) {
    Parts p = MakePlayer();
    auto* skill = Give<DragonFlamesSkill>(p, {1.5f, 0.4f, 6, 1.5f});
    skill->dragonTemplate =
        eng::Resources::LoadAsset<eng::GameObject>("templates/effects/skills/DragonFlames");
    ASSERT_NE(skill->dragonTemplate.Get(), nullptr);
    Parts ahead = MakeMonster("Ahead", {0, 0, 4});
    Parts aside = MakeMonster("Aside", {2.5f, 0, 3});
    Frame();
    Cast(p, skill);
    Frames(30);
    DragonFlamesObject* heads = skill->leftDragon.Get();
    ASSERT_NE(heads, nullptr);
    ASSERT_EQ(heads->dragonAnim.size(), 2u);
    // The length is read from the playing state, so the times below follow the animation and need
    // no change when it gets longer or shorter.
    const eng::AnimatorStateInfo attack = heads->dragonAnim[0]->GetCurrentStateInfo(0);
    // The watch stops a little before the heads are due back, 1.5 s after their attack, so they
    // must still be out. The few frames after it carry the clock past that moment, which pins the
    // return from both sides.
    const std::vector<Loss> losses = Watch({ahead, aside}, attack.length + 1.4);
    EXPECT_EQ(Of(losses, 0).size(), 1u);
    EXPECT_EQ(Of(losses, 1).size(), 1u);
    EXPECT_TRUE(heads->gameObject()->activeInHierarchy());
    Frames(16);
    EXPECT_FALSE(heads->gameObject()->activeInHierarchy());
}

class DragonRushTest : public DragonSkillsTest {
public:
    // The rush moves its caster through the movement part, so Walk has to come first. With a
    // multiplier of 1 each of the two strikes deals 0.5, and the attack range of 2 is also the
    // distance at which a dash stops short of its target.
    DragonRushSkill* GiveRush(const Parts& p) {
        Walk(p);
        auto* rush = Give<DragonRushSkill>(p, {2, 0.3f, 9, 1});
        rush->moveSpeed = 10;
        rush->attackRange = 2;
        return rush;
    }
};

TEST_F(DragonRushTest, TheSecondStrikeFallsHalfTheCastTimeAfterTheFirstDashEnds) {
    for (Kind kind : {Kind::Player, Kind::Monster, Kind::Rival}) {
        SCOPED_TRACE(Name(kind));
        Parts p = MakeCaster(kind);
        DragonRushSkill* rush = GiveRush(p);
        eng::Animator* anim = Animated(p);
        Parts target = MakeVictim(kind, "Target", {0, 0, 8});
        Parts behind = MakeVictim(kind, "Behind", {0, 0, -1});
        Frames(2);
        p.entity->SetTarget(target.entity);
        const int half = DamageOf(p, 0.5f);
        Cast(p, rush);
        // Gathered over all frames because the flag is up only for the later part of the cast; a
        // single look at the end would find it lowered.
        bool secondPhaseSeen = false;
        const std::vector<Loss> losses =
            Watch({target, behind}, 2.2, [&] { secondPhaseSeen |= anim->GetBool("Skill1_2"); });
        const std::vector<Loss> strikes = Of(losses, 0);
        ASSERT_EQ(strikes.size(), 2u);
        // The first dash covers 8 - 2 units at 10 a second and strikes as it ends.
        EXPECT_NEAR(strikes[0].at, 0.6, 2 * kFrame);
        // Half of the 2 s cast is 1 s, counted from the end of the first dash. That puts the
        // strikes at about 0.6 s and 1.6 s, both inside the cast.
        EXPECT_NEAR(strikes[1].at - strikes[0].at, 1.0, 2 * kFrame);
        for (const Loss& s : strikes) EXPECT_EQ(s.amount, half);
        EXPECT_TRUE(Of(losses, 1).empty()) << "the strikes reach the half-circle ahead only";
        EXPECT_NEAR(p.entity->position().z, 6, 0.05f) << "attackRange short of the target";
        EXPECT_TRUE(secondPhaseSeen);
        EXPECT_FALSE(anim->GetBool("Skill1_2")) << "lowered at the finish";
        for (const Parts& f : {p, target, behind}) Gone(f);
        Frame();
    }
}

// The three moments fall in the first dash, in the pause after the first strike, and in the second
// dash. What has already struck stays; the rest of the rush must not happen.
TEST_F(DragonRushTest, ACancelInMidRushStopsWhatIsStillToComeAndLowersTheSecondPhase) {
    struct Case {
        double at;
        int strikes;
    };
    // The first strike comes at about 0.6 s and the second at about 1.6 s, so a cancel at 0.3 s
    // leaves none, and cancels at 0.9 s and 1.45 s leave one.
    for (const Case& c : {Case{0.3, 0}, Case{0.9, 1}, Case{1.45, 1}}) {
        SCOPED_TRACE(c.at);
        Parts p = MakeMonster("Rusher", {});
        DragonRushSkill* rush = GiveRush(p);
        eng::Animator* anim = Animated(p);
        Parts target = MakeVictim(Kind::Monster, "Target", {0, 0, 8});
        Frames(2);
        p.entity->SetTarget(target.entity);
        Cast(p, rush);
        const double start = eng::Time::time();
        bool cancelled = false;
        glm::vec3 stopped{0};
        const std::vector<Loss> losses = Watch({target}, 3.5, [&] {
            // The caster stands at z 6 after the first dash, already 2 short of a target at z 8,
            // so the second dash would have nowhere to go. With the target at z 11 it has 3 units,
            // 0.3 s at this speed, and the cancel at 1.45 s lands in the middle of it.
            const double t = eng::Time::time() - start;
            // The target steps back, so the second dash has a way to go.
            if (t > 1) target.entity->transform()->SetPosition({0, 0, 11});
            if (!cancelled && t >= c.at - 1e-9) {
                // Read before the cancel, because the cancel lowers the flag.
                EXPECT_EQ(anim->GetBool("Skill1_2"), c.at > 1.3) << "the second phase began at 1.3 s";
                // Stunned: its state machine cancels the cast.
                p.entity->Stun(2);
                p.equipment->CancelCast(false);
                cancelled = true;
                // The place is taken right after the cancel and compared on each later frame of
                // the 3.5 s watch, well beyond the 2 s cast, so a dash starting late would be seen
                // too.
                stopped = p.entity->position();
            }
            if (cancelled) {
                EXPECT_NEAR(glm::distance(p.entity->position(), stopped), 0, 1e-4f) << "no dash";
            }
        });
        ASSERT_EQ(losses.size(), static_cast<size_t>(c.strikes));
        for (const Loss& l : losses) EXPECT_LT(l.at, c.at) << "no strike after the cancel";
        EXPECT_FALSE(anim->GetBool("Skill1_2"));
        Gone(p);
        Gone(target);
        Frame();
    }
}

}  // namespace
