// The skills that carry their caster (dashes, leaps, lunges, warps, the hook's
// pull) on a flat floor with ground under it and a navigation mesh over it:
// casters of every kind walk with their own agent, and neither the casters nor
// their victims think for themselves, so each test drives the casts.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/LayerMask.h"
#include "engine/tween/Tweens.h"
#include "game/data/SkillConfig.h"
#include "game/entities/NavmeshMovement.h"
#include "game/entities/monsters/MonsterFixture.h"
#include "game/entities/rivals/FakePlayer.h"
#include "game/framework/Utils.h"
#include "game/skills/DamageSkill.h"

// A monster and a rival fighter that keep their clocks and timers but make no
// decisions of their own.
class StillMonster : public Monster {
    ENG_TYPE(StillMonster, Monster)
public:
    template <class V>
    void Visit(V& v) {
        Monster::Visit(v);
    }
    void Update() override { Entity::Update(); }
};

class StillRival : public FakePlayer {
    ENG_TYPE(StillRival, FakePlayer)
public:
    template <class V>
    void Visit(V& v) {
        FakePlayer::Visit(v);
    }
    void Update() override { Entity::Update(); }
};

class MovingSkillTest : public MonsterTest {
public:
    enum class Kind { Player, Monster, Rival };
    static constexpr Kind kKinds[] = {Kind::Player, Kind::Monster, Kind::Rival};
    static const char* Name(Kind k) {
        return k == Kind::Player ? "player" : k == Kind::Monster ? "monster" : "rival fighter";
    }

    void SetUp() override {
        MonsterTest::SetUp();
        Box("Ground", {0, -0.5f, 0}, {2 * kFloorHalf, 1, 2 * kFloorHalf}, "Ground");
    }
    void TearDown() override {
        eng::Tweens::KillAll();
        MonsterTest::TearDown();
    }

    // Strong enough that a share of a blow is told apart from the whole.
    static constexpr int kMelee = 200;

    // A fighter of that kind walking the floor with its agent, facing +z.
    Walker MakeCaster(Kind kind, glm::vec3 at = {0, 0, 0}) {
        Walker w;
        switch (kind) {
            case Kind::Player:
                w.p = Make<Player>("Hero", at, kMelee);
                w.p.entity->gameObject()->SetTag("Player");
                break;
            case Kind::Monster:
                w.p = Make<StillMonster>("Caster", at, kMelee);
                break;
            case Kind::Rival:
                w.p = Make<StillRival>("Rival", at, kMelee);
                break;
        }
        w.p.entity->gameObject()->SetLayer(
            eng::LayerMask::NameToLayer(kind == Kind::Monster ? "Monster" : "Player"));
        Walk(w);
        if (kind == Kind::Rival) rivals.emplace_back(w.p.level);
        return w;
    }
    void Walk(Walker& w) {
        eng::GameObject* go = w.p.entity->gameObject();
        w.agent = go->AddComponent<eng::NavMeshAgent>();
        w.agent->SetSpeed(4);
        w.agent->SetAcceleration(40);
        w.movement = go->AddComponent<NavmeshMovement>();
        w.movement->entity = w.p.entity;
        w.movement->agent = w.agent;
        w.movement->baseSpeed = 4;
        w.movement->blockLayer = eng::LayerMask::GetMask({"Default"});
        w.p.entity->movement = w.movement;
        w.p.health->baseRecoveryRate = 0;
    }
    // A fighter the caster of `kind` may hit, standing still at `at`.
    Parts MakeVictim(Kind casterKind, const std::string& name, glm::vec3 at) {
        Parts v;
        if (casterKind == Kind::Monster) {
            v = Make<StillRival>(name, at);
            v.entity->gameObject()->SetLayer(eng::LayerMask::NameToLayer("Player"));
        } else {
            v = Make<StillMonster>(name, at);
            v.entity->gameObject()->SetLayer(eng::LayerMask::NameToLayer("Monster"));
        }
        v.health->baseRecoveryRate = 0;
        v.health->baseHealth = {100000, 0};
        victims.emplace_back(v.health);
        return v;
    }

    // Lets the fighters made start, then undoes what their start does that
    // would hide a blow: a rival fighter rolls itself a low level (and deals
    // a tenth of its damage), and every bar regains a point a second.
    void Settle() {
        Frames(2);
        for (const eng::Ref<Level>& level : rivals)
            if (Level* l = level.Get()) l->baseMeleeLevel = l->baseSwordLevel = kMelee;
        for (const eng::Ref<Health>& bar : victims)
            if (Health* h = bar.Get()) h->CancelInvoke("Recover");
    }

    // A skill of kind S as skill 1 of the caster's weapon, hitting every side.
    template <class S>
    S* Give(const Walker& w, float castRange, float castTime, float release, float percent = 1) {
        auto config = std::make_unique<SkillConfig>();
        config->castRange = castRange;
        config->percentDamage = percent;
        S* skill = w.p.weapon->gameObject()->AddComponent<S>();
        skill->skillId = 1;
        skill->skillConfig = config.get();
        skill->castTime = castTime;
        skill->releaseDamageTime = release;
        skill->interactLayer = eng::LayerMask::GetMask({"Monster", "Player"});
        configs.push_back(std::move(config));
        return skill;
    }
    // Starts a cast of the weapon's skill `id` the way the caster's kind does.
    void Cast(const Walker& w, int32_t id = 1) {
        if (dynamic_cast<Player*>(w.p.entity) != nullptr) {
            w.p.equipment->CastSkill(id);
        } else {
            // The computer-driven path picks by place in the skill list of
            // the weapon in use (a fruit put on in the test, or the style).
            Weapon* weapon = w.p.equipment->weaponInUse();
            if (weapon == nullptr) return;
            const auto& list = weapon->skills;
            for (size_t i = 0; i < list.size(); ++i)
                if (list[i] && list[i]->skillId == id) w.p.equipment->currentSkill = static_cast<int32_t>(i);
            w.p.equipment->CastSkill();
        }
    }
    static bool Casting(const Walker& w) { return w.p.equipment->castingSkill.Get() != nullptr; }
    // Back on the mesh with its agent on, and walking when told to.
    void ExpectWalkingAgain(const Walker& w) {
        EXPECT_TRUE(w.agent->isActiveAndEnabled());
        const glm::vec3 at = w.p.entity->position();
        EXPECT_NEAR(at.y, Utils::NavMeshClosestPoint(at).y, 0.05f) << "on the mesh";
        EXPECT_TRUE(w.movement->grounded);
        const glm::vec3 from = w.p.entity->position();
        w.movement->Navigate(from + glm::vec3(4, 0, 0), 0);
        Frames(40);
        EXPECT_GT(w.p.entity->position().x - from.x, 1) << "it walks again";
    }

    // An inactive object to take copies of from the effect pool.
    eng::GameObject* Template(const std::string& name) {
        eng::GameObject* go = eng::GameObject::Create(name);
        go->SetActive(false);
        templates.emplace_back(go);
        return go;
    }
    // Copies of the test's own templates out of the effect pool now (the
    // game's hit effects and damage numbers left aside).
    int AllOut() const {
        int n = 0;
        for (const eng::Ref<eng::GameObject>& tpl : templates)
            if (tpl) n += Out(tpl);
        return n;
    }
    // Distance on the ground plane: the agents stand a little above the floor's
    // own height, on their mesh.
    static float Flat(const glm::vec3& a, const glm::vec3& b = {0, 0, 0}) {
        return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
    }
    static int Lost(const Parts& p, int before) { return before - p.health->current(); }

    std::vector<eng::Ref<eng::GameObject>> templates;
    std::vector<eng::Ref<Level>> rivals;
    std::vector<eng::Ref<Health>> victims;
};
