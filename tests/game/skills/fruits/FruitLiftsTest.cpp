// The fruit skills that raise their victims off the navigation mesh: the
// desert funeral's stun, lift, blast and drop, and the black spiral's pull
// and burst; a raised victim gives up its agent and comes back onto the
// mesh walking, also a monster whose stun ends in the air. And many casts
// of the dark, sand and rumble fruits' shipped skills by every kind of
// fighter leave nothing out of the pool and no tween running.
#include <gtest/gtest.h>

#include <algorithm>
#include <glm/geometric.hpp>
#include <string>
#include <vector>

#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "game/GameApp.h"
#include "game/items/Weapon.h"
#include "game/skills/MovingSkillFixture.h"
#include "game/skills/fruits/DarkBlackSpiralSkill.h"
#include "game/skills/fruits/DesertFuneralSkill.h"
#include "game/skills/payloads/DarkBlackSpiralObject.h"
#include "game/skills/payloads/DesertFuneralObject.h"

namespace {

class FruitLiftsTest : public MovingSkillTest {
public:
    // A victim of the caster's side that walks the mesh with its agent.
    Walker MakeWalkingVictim(Kind casterKind, const std::string& name, glm::vec3 at) {
        Walker v;
        v.p = MakeVictim(casterKind, name, at);
        Walk(v);
        return v;
    }
    float Height(const Walker& w) const { return w.p.entity->position().y - ground; }
    eng::GameObject* FuneralTemplate() {
        eng::GameObject* go = Template("Funeral");
        auto* funeral = go->AddComponent<DesertFuneralObject>();
        funeral->desertEffect = Child(go, "Sand")->AddComponent<eng::ParticleSystem>();
        funeral->stunEffect = Child(go, "Pillar")->AddComponent<eng::ParticleSystem>();
        return go;
    }
    eng::GameObject* SpiralTemplate() {
        eng::GameObject* go = Template("Spiral");
        go->AddComponent<DarkBlackSpiralObject>()->explodeTemplate = Template("Burst");
        return go;
    }
    // Where a fighter stands on the mesh at the start.
    float ground = 0;
};

TEST_F(FruitLiftsTest, TheFuneralStunsLiftsBlastsAndDropsItsVictimBackOntoTheMeshWalking) {
    for (Kind kind : kKinds) {
        SCOPED_TRACE(Name(kind));
        Walker w = MakeCaster(kind);
        auto* skill = Give<DesertFuneralSkill>(w, 10, 1, 0.5f, 0.01f);
        skill->desertFuneralTemplate = FuneralTemplate();
        skill->stunTime = 2;
        skill->explodeRange = 3.5f;
        // The player's foe thinks for itself: its stun ends while it hangs in the air.
        MonsterParts thinking;
        Walker v;
        if (kind == Kind::Player) {
            thinking = MakeMonster("Goblin", {0, 0, 6}, Stat(1, 4, 100000));
            v = thinking;
        } else {
            v = MakeWalkingVictim(kind, "Goblin", {0, 0, 6});
        }
        Parts bystander = MakeVictim(kind, "Bystander", {1.5f, 0, 6});
        bystander.entity->gameObject()->SetLayer(eng::LayerMask::NameToLayer("Default"));
        Settle();
        v.p.health->SetCurrent(v.p.health->max());
        ground = v.p.entity->position().y;
        w.p.entity->SetTarget(v.p.entity);
        const int before = v.p.health->current(), bystanderBefore = bystander.health->current();
        const double start = eng::Time::time();
        skill->StartReleaseDamage();
        std::vector<double> hurtAt;
        int last = before;
        bool agentOffUp = true;
        auto at = [&](double t) {
            while (eng::Time::time() - start < t - 1e-9) {
                Frame();
                if (v.p.health->current() < last) hurtAt.push_back(eng::Time::time() - start);
                last = v.p.health->current();
                if (Height(v) > 0.3f) agentOffUp = agentOffUp && !v.agent->isActiveAndEnabled();
            }
        };
        at(0.1);
        EXPECT_TRUE(v.p.entity->isStuned);
        at(0.95);
        EXPECT_LT(Height(v), 0.05f) << "not lifted before half the stun";
        at(1.5);
        EXPECT_NEAR(Height(v), 1.5f, 0.1f);
        at(1.95);
        EXPECT_TRUE(v.p.entity->isStuned);
        EXPECT_GT(Height(v), 2.7f) << "it really leaves the ground";
        at(2.1);
        EXPECT_FALSE(v.p.entity->isStuned);
        ASSERT_EQ(hurtAt.size(), 1u);
        EXPECT_NEAR(hurtAt[0], 2, 2 * kFrame) << "the blast at the end of the stun";
        EXPECT_LT(bystander.health->current(), bystanderBefore) << "the blast hits every layer";
        at(2.95);
        EXPECT_NEAR(Height(v), 3, 0.05f) << "it hangs until the drop";
        at(3.15);
        EXPECT_LT(Height(v), 2.5f);
        EXPECT_GT(Height(v), 0.3f) << "falling";
        at(3.35);
        EXPECT_TRUE(agentOffUp) << "no agent while it is up";
        EXPECT_EQ(AllOut(), 0) << "the funeral object went with the blast";
        if (kind == Kind::Player) {
            EXPECT_TRUE(v.agent->isActiveAndEnabled());
            EXPECT_LT(Height(v), 0.05f);
        } else {
            ExpectWalkingAgain(v);
        }
        for (Parts* p : {&w.p, &v.p, &bystander}) eng::DestroyImmediate(p->entity->gameObject());
    }
}

TEST_F(FruitLiftsTest, TheSpiralPullsEachFoeOneAtATimeUntilItBurstsThenTheyStandAndWalk) {
    Walker w = MakeCaster(Kind::Player);
    auto* skill = Give<DarkBlackSpiralSkill>(w, 10, 1, 0.5f, 0.01f);
    eng::GameObject* tpl = SpiralTemplate();
    skill->suckTemplate = tpl;
    skill->suckPerTime = 0.5f;
    skill->suckAllTime = 2;
    skill->suckSpeed = 1.5f;
    skill->suckRange = 5;
    Walker target = MakeWalkingVictim(Kind::Player, "Target", {0, 0, 4});
    Walker late = MakeWalkingVictim(Kind::Player, "Late", {0, 0, 14});
    Walker doomed = MakeWalkingVictim(Kind::Player, "Doomed", {2, 0, 4});
    Settle();
    ground = target.p.entity->position().y;
    w.p.entity->SetTarget(target.p.entity);
    const int targetBefore = target.p.health->current(), lateBefore = late.p.health->current();
    const double start = eng::Time::time();
    skill->StartReleaseDamage();
    DarkBlackSpiralObject* spiral = nullptr;
    for (const auto& go : rt->objects)
        if (go && !go->IsDestroyed() && pool->IsSpawned(go.get()) && go->name().rfind("Spiral", 0) == 0)
            spiral = go->GetComponent<DarkBlackSpiralObject>();
    ASSERT_NE(spiral, nullptr);
    EXPECT_LT(
        glm::distance(spiral->transform()->position(), target.p.entity->position() + glm::vec3(0, 3, 0)),
        1e-4f);
    auto until = [&](double t) {
        while (eng::Time::time() - start < t - 1e-9) Frame();
    };
    until(2 * kFrame);
    EXPECT_FALSE(target.agent->isActiveAndEnabled()) << "pulled from the first frame";
    until(0.6);
    EXPECT_GT(Height(target), 0.1f);
    // Walks into reach after the second pull: the third takes it.
    late.p.entity->transform()->SetPosition({0, ground, 6.5f});
    until(0.98);
    EXPECT_LT(Height(late), 0.05f);
    EXPECT_TRUE(late.agent->isActiveAndEnabled());
    until(1.1);
    EXPECT_GT(Height(late), 0.02f);
    EXPECT_FALSE(late.agent->isActiveAndEnabled());
    // Killed while it is pulled, it is let go and falls.
    doomed.p.health->SetCurrent(0);
    until(1.5);
    EXPECT_LT(Height(doomed), 0.05f);
    EXPECT_FALSE(doomed.agent->isActiveAndEnabled()) << "dead, it walks again only once revived";
    until(1.9);
    std::vector<Entity*> pulled = spiral->Pulled();
    EXPECT_EQ(std::count(pulled.begin(), pulled.end(), target.p.entity), 1) << "one pull a victim";
    EXPECT_EQ(std::count(pulled.begin(), pulled.end(), late.p.entity), 1);
    EXPECT_EQ(std::count(pulled.begin(), pulled.end(), doomed.p.entity), 0);
    EXPECT_GT(Height(target), 1) << "drawn up toward it";
    EXPECT_EQ(target.p.health->current(), targetBefore) << "no harm before the burst";
    until(2.05);
    EXPECT_LT(target.p.health->current(), targetBefore) << "the burst";
    EXPECT_LT(late.p.health->current(), lateBefore);
    const int afterBurst = target.p.health->current();
    until(2.6);
    EXPECT_EQ(target.p.health->current(), afterBurst) << "it bursts once";
    EXPECT_EQ(Out(tpl), 0) << "back half a second after its burst";
    ExpectWalkingAgain(target);
    ExpectWalkingAgain(late);
}

// Every skill of the three fruits' weapons (the sand tornado and the thunder
// dragon with the others), cast by a player, a monster and a
// rival fighter standing among their foes, again and again.
TEST_F(FruitLiftsTest, FiftyMixedCastsLeaveNoPayloadOutNorTweenRunning) {
    rt->SetAssetsDir(GameApp::AssetsDir());
    rt->AddGeneratedAssetsDir(GameApp::GeneratedAssetsDir());
    struct Cast {
        Walker* caster;
        BaseSkill* skill;
    };
    std::vector<Walker> casters, foes;
    for (Kind kind : kKinds) {
        const float x = 20.0f * (static_cast<float>(casters.size()) - 1);
        casters.push_back(MakeCaster(kind, {x, 0, 0}));
        foes.push_back(MakeWalkingVictim(kind, "Foe", {x, 0, 3}));
        foes.push_back(MakeWalkingVictim(kind, "Flank", {x + 1.5f, 0, 2}));
    }
    std::vector<Cast> all;
    for (Walker& c : casters)
        for (const char* fruit : {"DarkFruit", "SandFruit", "RumbleFruit"}) {
            auto* tpl = eng::Resources::LoadAsset<eng::GameObject>(std::string("templates/items/") + fruit);
            ASSERT_NE(tpl, nullptr);
            eng::GameObject* model = eng::Instantiate(tpl);
            model->transform()->SetParent(c.p.entity->transform(), false);
            auto* weapon = model->GetComponent<Weapon>();
            weapon->LoadSkill(c.p.entity);
            for (BaseSkill* s : weapon->SkillsList())
                if (!s->isNormalAttack) all.push_back({&c, s});
        }
    // Each fruit's four skills after its attack.
    ASSERT_EQ(all.size(), 3u * 12u);
    Settle();
    for (size_t i = 0; i < 50; ++i) {
        const Cast& c = all[(i * 7) % all.size()];
        Walker& foe = foes[2 * static_cast<size_t>(c.caster - casters.data())];
        foe.p.health->SetCurrent(foe.p.health->max());
        c.caster->p.entity->SetTarget(foe.p.entity);
        c.skill->OnCastingStarted();
        c.skill->StartReleaseDamage();
        c.skill->OnFinishCast();
        rt->RunFor(0.2, kFrame);
    }
    rt->RunFor(10, kFrame);
    // Only the dark fruit's passive keeps its aura out, on each wielder.
    int auras = 0;
    for (const auto& go : rt->objects)
        if (go && !go->IsDestroyed() && pool->IsSpawned(go.get())) {
            if (go->name().rfind("DarkAura", 0) == 0)
                ++auras;
            else
                ADD_FAILURE() << go->name() << " is still out";
        }
    EXPECT_EQ(auras, 3);
    EXPECT_EQ(eng::Tweens::LiveCount(), 0);
    for (const Walker& f : foes) {
        EXPECT_TRUE(f.agent->isActiveAndEnabled());
        EXPECT_TRUE(f.movement->grounded);
    }
}

}  // namespace
