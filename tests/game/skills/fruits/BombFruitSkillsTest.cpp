// The bomb power's grab, mines and self-destruct, cast by each kind of
// fighter: one blast per enemy brushed past, mines that settle, go off only
// for those the caster may hurt and clear themselves away, and a blast that
// lands even when its cost kills the caster.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/SphereCollider.h"
#include "game/skills/MovingSkillFixture.h"
#include "game/skills/fruits/BombGrabSkill.h"
#include "game/skills/fruits/LandMineBomb.h"
#include "game/skills/fruits/LandMinesSkill.h"
#include "game/skills/fruits/SelfDestructSkill.h"
#include "game/skills/payloads/Explode.h"

namespace {

// Builds the templates that the skills spawn from before each test. They are plain pointers to
// engine objects, so a test hands them to its skill but does not delete them.
class BombFruitTest : public MovingSkillTest {
public:
    void SetUp() override {
        MovingSkillTest::SetUp();
        blast = Template("TestBlast");
        blast->AddComponent<Explode>();
        mine = Template("TestMine");
        auto* bomb = mine->AddComponent<LandMineBomb>();
        auto* trigger = mine->AddComponent<eng::SphereCollider>();
        trigger->SetIsTrigger(true);
        trigger->SetRadius(0.6f);
        // The mine carries its own Explode, so mine and blast are one object. That is why a mine
        // that has gone off still counts as out until its blast ends.
        bomb->bombExplode = mine->AddComponent<Explode>();
        // The picture is a child of its own, so it can be hidden while the mine object stays
        // active.
        bomb->bombRender = Child(mine, "Render");
        bomb->layerMask = eng::LayerMask::GetMask({"Ground"});
        area = eng::GameObject::Create("Area");
    }
    // Victims stand in a monster area, as on the islands: a mine takes only
    // colliders with a parent.
    Parts Victim(Kind casterKind, const std::string& name, glm::vec3 at) {
        Parts v = MakeVictim(casterKind, name, at);
        v.entity->transform()->SetParent(area->transform(), true);
        return v;
    }
    // The mines out now.
    std::vector<LandMineBomb*> Mines() const {
        std::vector<LandMineBomb*> found;
        // The name alone is not enough, because the template's name matches too and mines handed
        // back to the pool may still be in the object list. IsSpawned keeps only those in use.
        for (const auto& go : rt->objects)
            if (go && !go->IsDestroyed() && pool->IsSpawned(go.get()) && go->name().rfind("TestMine", 0) == 0)
                found.push_back(go->GetComponent<LandMineBomb>());
        return found;
    }
    static bool Armed(const LandMineBomb* m) {
        // Both are asked for, because a mine that has gone off is still spawned and differs only
        // in its hidden picture and its trigger being off.
        return m->bombRender->activeSelf() && m->GetComponent<eng::SphereCollider>()->IsEnabled();
    }

    eng::GameObject* blast = nullptr;
    eng::GameObject* mine = nullptr;
    eng::GameObject* area = nullptr;
};

TEST_F(BombFruitTest, TheGrabBlastsEachEnemyItBrushesOnceAndSkipsTaggedColliders) {
    for (Kind kind : kKinds) {
        SCOPED_TRACE(Name(kind));
        Walker w = MakeCaster(kind);
        auto* s = Give<BombGrabSkill>(w, 8, 1, 0.2f);
        s->explodeTemplate = blast;
        s->speed = 16;
        s->explodeRange = 0.8f;
        s->explodeDuration = 5;
        Parts first = Victim(kind, "First", {0.5f, 0, 2});
        Parts second = Victim(kind, "Second", {-0.5f, 0, 5});
        Parts tagged = Victim(kind, "Tagged", {0, 0, 8.5f});
        // The tag is what sets this victim apart. It stands in the line of the dash like the
        // others, so its full health afterwards is down to the tag.
        tagged.entity->gameObject()->SetTag("Monster");
        Settle();
        // Read after Settle, so that the losses are counted from the health the fighters start the
        // cast with.
        const int before[] = {first.health->current(), second.health->current(), tagged.health->current()};
        Cast(w);
        Frames(14);  // past the release at 0.2 s
        EXPECT_EQ(w.p.animator->speed(), 0) << "the pose is frozen for the dash";
        // 64 frames, about 1.07 s, have now passed. That covers the release at 0.2 s and the dash
        // at speed 16, so the passing blasts are out and the pose must move again.
        Frames(50);
        EXPECT_EQ(Out(blast), 2) << "one blast for each enemy passed, none for the tagged collider";
        const int lostFirst = Lost(first, before[0]);
        EXPECT_GT(lostFirst, 0);
        EXPECT_EQ(Lost(second, before[1]), lostFirst) << "one blast's worth each";
        EXPECT_EQ(Lost(tagged, before[2]), 0);
        EXPECT_EQ(w.p.animator->speed(), 1) << "the pose moves once the dash is over";
        // Another 5 s is as long as explodeDuration, and the blasts were already out before this
        // wait began, so the pool must have them back.
        Frames(300);
        EXPECT_EQ(AllOut(), 0);
        for (Parts* p : {&w.p, &first, &second, &tagged}) eng::DestroyImmediate(p->entity->gameObject());
    }
}

TEST_F(BombFruitTest, ACancelledGrabStopsAndLetsThePoseGo) {
    Walker w = MakeCaster(Kind::Monster);
    auto* s = Give<BombGrabSkill>(w, 8, 1, 0.2f);
    s->explodeTemplate = blast;
    s->speed = 8;
    Settle();
    Cast(w);
    // 20 frames are about 0.33 s. The dash has then run some 0.13 s, about one unit at speed 8, so
    // the cancel falls in the middle of it.
    Frames(20);
    ASSERT_EQ(w.p.animator->speed(), 0);
    w.p.equipment->CancelCast(false);
    // Read before another frame runs, so that movement after the cancel would show as a
    // difference.
    const float stoppedAt = w.p.entity->position().z;
    Frames(30);
    EXPECT_EQ(w.p.animator->speed(), 1);
    EXPECT_NEAR(w.p.entity->position().z, stoppedAt, 0.05f) << "the dash stopped with the cast";
    EXPECT_LT(stoppedAt, 4);
}

TEST_F(BombFruitTest, MinesSettleGoOffForThoseTheCasterMayHurtAndClearAway) {
    Walker w = MakeCaster(Kind::Player);
    auto* s = Give<LandMinesSkill>(w, 8, 1, 0.2f);
    s->landMineBombTemplate = mine;
    // The skill's damage is shared out among the mines: a factor of 1 over 4 mines leaves 0.25
    // each.
    s->bombCount = 4;
    s->range = 3;
    s->lifeTime = 3;
    s->explodeDuration = 1;
    s->explodeRange = 1.5f;
    // Both fighters wait 20 away, while the mines land within 3, so none can go off before the
    // test moves someone onto it.
    Parts monster = Victim(Kind::Player, "Monster", {20, 0, 0});
    // Made as a monster's victim, so it is a fighter whom a monster may hurt but the player
    // casting here may not.
    Parts rival = Victim(Kind::Monster, "Rival", {-20, 0, 0});
    Settle();
    Cast(w);
    Frames(16);
    std::vector<LandMineBomb*> mines = Mines();
    ASSERT_EQ(mines.size(), 4u);
    for (const LandMineBomb* m : mines) {
        const glm::vec3 at = m->transform()->position();
        EXPECT_NEAR(m->bombExplode->damage, 0.25f, 1e-6f) << "a quarter each";
        EXPECT_NEAR(at.y, 0, 0.01f) << "on the ground";
        EXPECT_LE(std::abs(at.x), 3);
        EXPECT_LE(std::abs(at.z), 3);
        EXPECT_TRUE(Armed(m));
    }
    // Far apart, so that one mine's blast reaches no other's victim.
    mines[0]->transform()->SetPosition({6, 0, 6});
    // The two spots are about 17 apart, and each is at least 4.2 from the square where the other
    // mines lie, well over the blast range of 1.5.
    mines[1]->transform()->SetPosition({-6, 0, -6});
    const int monsterBefore = monster.health->current();
    const int rivalBefore = rival.health->current();
    rival.entity->transform()->SetPosition({6, 0, 6});
    Frames(6);
    EXPECT_TRUE(Armed(mines[0])) << "the player may not hurt a rival fighter";
    EXPECT_EQ(Lost(rival, rivalBefore), 0);
    monster.entity->transform()->SetPosition({-6, 0, -6});
    Frames(6);
    EXPECT_GT(Lost(monster, monsterBefore), 0);
    EXPECT_FALSE(Armed(mines[1]));
    EXPECT_EQ(Mines().size(), 4u) << "an exploded mine stays its duration";
    // 66 frames are 1.1 s, just past the exploded mine's duration of 1 s. Only about 1.6 s have
    // gone by since the cast, so the other three are still within their 3 s.
    Frames(66);
    EXPECT_EQ(Mines().size(), 3u);
    Frames(120);  // past the three seconds of life
    EXPECT_EQ(Mines().size(), 0u) << "the untouched ones clear themselves away";

    // Taken again, every mine is armed afresh.
    Cast(w);
    Frames(16);
    // One of the earlier mines ended with its picture and trigger off. If the pool hands it out
    // again, both must have been switched back on, or it would lie there unseen and harmless.
    mines = Mines();
    ASSERT_EQ(mines.size(), 4u);
    for (const LandMineBomb* m : mines) EXPECT_TRUE(Armed(m));
}

TEST_F(BombFruitTest, SelfDestructHitsEachFighterOnceThenItsCostMayKillTheCaster) {
    for (Kind kind : kKinds) {
        SCOPED_TRACE(Name(kind));
        Walker w = MakeCaster(kind);
        w.p.health->baseHealth = {100, 0};
        auto* s = Give<SelfDestructSkill>(w, 4, 1, 0.5f);
        s->effectHoldTemplate = Template("TestHold");
        s->effectExplodeTemplate = Template("TestBoom");
        Parts plain = MakeVictim(kind, "Plain", {2, 0, 0});
        Parts twice = MakeVictim(kind, "Twice", {-2, 0, 0});
        // A second collider in range on the same fighter.
        eng::GameObject* extra = Child(twice.entity->gameObject(), "Extra");
        extra->SetLayer(twice.entity->gameObject()->layer());
        extra->AddComponent<eng::SphereCollider>()->SetRadius(0.5f);
        Settle();
        // The cost is int(100 * 0.05) = 5, more than the 3 left, so it kills the caster, and the
        // health must stop at 0 instead of going to -2. It is set after Settle, as the last change
        // before the cast.
        w.p.health->SetCurrent(3);
        const int before[] = {plain.health->current(), twice.health->current()};
        Cast(w);
        // 12 frames are 0.2 s, before the release at 0.5 s. The 24 that follow reach 0.6 s, just
        // after it.
        Frames(12);
        EXPECT_EQ(Out(s->effectHoldTemplate), 1) << "the charge shows until the release";
        Frames(24);
        const int lost = Lost(plain, before[0]);
        EXPECT_GT(lost, 0) << "the blast lands before the cost";
        EXPECT_EQ(Lost(twice, before[1]), lost) << "once, however many colliders";
        EXPECT_EQ(w.p.health->current(), 0);
        EXPECT_FALSE(w.p.entity->alive());
        // 2.5 s more for the hold and blast effects to return to the pool, which must happen
        // although their caster is dead.
        Frames(150);
        EXPECT_EQ(AllOut(), 0);
        for (Parts* p : {&w.p, &plain, &twice}) eng::DestroyImmediate(p->entity->gameObject());
    }
}

TEST_F(BombFruitTest, SelfDestructCostsATwentiethOfMaximumHealth) {
    Walker w = MakeCaster(Kind::Monster);
    w.p.health->baseHealth = {250, 0};
    Give<SelfDestructSkill>(w, 4, 1, 0.5f);
    Settle();
    // The current health differs from the maximum on purpose. A twentieth of 200 would be 10 and
    // leave 190, so 188 shows that the maximum is what counts.
    w.p.health->SetCurrent(200);
    Cast(w);
    Frames(40);
    EXPECT_EQ(w.p.health->current(), 188) << "int(250 * 0.05) = 12, with nothing hit";
}

}  // namespace
