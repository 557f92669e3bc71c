// Monsters, a player and rival fighters on a flat 80 x 80 navigation floor:
// each fighter walks with its own agent and fights with one recorded normal
// attack, and each monster has a definition made for the test.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavMeshGeometry.h"
#include "engine/physics/LayerMask.h"
#include "game/data/MonsterStat.h"
#include "game/data/SkillConfig.h"
#include "game/entities/FighterFixture.h"
#include "game/entities/NavmeshMovement.h"
#include "game/entities/monsters/Monster.h"
#include "game/framework/GameSettings.h"
#include "game/skills/RecordingSkill.h"

class MonsterTest : public FighterTest {
public:
    static constexpr float kFloorHalf = 40;

    void SetUp() override {
        FighterTest::SetUp();
        eng::NavMeshGeometry g;
        const float h = kFloorHalf;
        g.AddTriangle({-h, 0, -h}, {h, 0, h}, {h, 0, -h}, true);
        g.AddTriangle({-h, 0, -h}, {-h, 0, h}, {h, 0, h}, true);
        eng::NavMesh::AddNavMeshData(eng::NavMeshBuilder::Build(g, eng::NavMeshBuildSettings{}));
    }

    // A definition of island `island` at `level` with `baseHealth`; the timers,
    // ranges and rewards are the test's own so copies can be told apart.
    MonsterStat* Stat(int island = 1, int level = 4, int baseHealth = 200) {
        auto stat = std::make_unique<MonsterStat>();
        stat->monterName = "Bandit";
        stat->localizationMonterName = LanguageantIndex::bandit;
        stat->showLevel = level;
        stat->islandAppearIndex = island;
        stat->level = level;
        stat->baseHealth = baseHealth;
        stat->deathTime = 2;
        stat->respawnTime = 3;
        stat->moveDistance = 5;
        stat->followDistance = 20;
        stat->inHungryHealthRecoveryRate = 0.1f;
        stat->minRewardExperience = 11;
        stat->maxRewardExperience = 13;
        stat->minRewardGold = 5;
        stat->maxRewardGold = 7;
        stats.push_back(std::move(stat));
        return stats.back().get();
    }

    struct Walker {
        Parts p;
        NavmeshMovement* movement = nullptr;
        eng::NavMeshAgent* agent = nullptr;
        RecordingSkill* attack = nullptr;
    };

    // Movement over the floor and a normal attack of `range` that casts for
    // `castTime` and hurts nothing by itself.
    void Equip(Walker& w, float range, float castTime) {
        eng::GameObject* go = w.p.entity->gameObject();
        w.agent = go->AddComponent<eng::NavMeshAgent>();
        w.agent->SetSpeed(4);
        w.agent->SetAcceleration(40);
        w.movement = go->AddComponent<NavmeshMovement>();
        w.movement->entity = w.p.entity;
        w.movement->agent = w.agent;
        w.movement->baseSpeed = 4;
        w.p.entity->movement = w.movement;
        auto config = std::make_unique<SkillConfig>();
        config->castRange = range;
        w.attack = w.p.weapon->gameObject()->AddComponent<RecordingSkill>();
        w.attack->skillId = 0;
        w.attack->skillConfig = config.get();
        w.attack->castTime = castTime;
        w.attack->releaseDamageTime = 0.5f;
        w.attack->isNormalAttack = true;
        w.attack->autoAttack = false;
        configs.push_back(std::move(config));
    }

    struct MonsterParts : Walker {
        Monster* monster = nullptr;
    };
    // A monster of `stat` standing at `at`; it sets itself up on the next frame.
    MonsterParts MakeMonster(const std::string& name, glm::vec3 at, MonsterStat* stat, float range = 2,
                             float castTime = 1) {
        MonsterParts m;
        m.p = Make<Monster>(name, at);
        m.monster = static_cast<Monster*>(m.p.entity);
        m.monster->gameObject()->SetLayer(eng::LayerMask::NameToLayer("Monster"));
        m.monster->monsterStat = stat;
        m.monster->monsterTranslateName = stat->localizationMonterName;
        m.p.health->baseRecoveryRate = 0;
        Equip(m, range, castTime);
        return m;
    }
    // The player (tagged for the monsters' zones) or a rival fighter.
    template <class T>
    Walker MakeFighter(const std::string& name, glm::vec3 at) {
        Walker w;
        w.p = Make<T>(name, at);
        if constexpr (std::is_same_v<T, Player>) w.p.entity->gameObject()->SetTag("Player");
        w.p.health->baseRecoveryRate = 0;
        Equip(w, 2, 1);
        return w;
    }

    template <class F>
    bool RunUntil(F done, double seconds) {
        for (double t = 0; t < seconds; t += kFrame) {
            if (done()) return true;
            Frame();
        }
        return done();
    }
    static float Flat(const glm::vec3& a, const glm::vec3& b) {
        return glm::distance(glm::vec2(a.x, a.z), glm::vec2(b.x, b.z));
    }

    std::vector<std::unique_ptr<MonsterStat>> stats;
    std::vector<std::unique_ptr<SkillConfig>> configs;
};
