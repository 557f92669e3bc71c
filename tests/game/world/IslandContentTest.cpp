// The six islands and their monsters as shipped: each scene loads clean with
// its map wired, its navigation mesh (baked at build time) reaches every
// place the player and the rival fighters go, every monster stands on it,
// and the monster kinds, templates and rival fighters' data hold together;
// the shore stops the player in the shallows; the camps lie from the village
// in rising strength, the boss's lair farthest, clear of the ways between.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <glm/geometric.hpp>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/kit/Body.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshPath.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/LayerMask.h"
#include "game/GameApp.h"
#include "game/data/FakePlayerData.h"
#include "game/data/ItemData.h"
#include "game/data/MonsterStat.h"
#include "game/data/PoolItemData.h"
#include "game/data/SkillConfig.h"
#include "game/data/WeaponData.h"
#include "game/entities/AnimatorHandler.h"
#include "game/entities/monsters/Monster.h"
#include "game/framework/Utils.h"
#include "game/skills/AOESkill.h"
#include "game/skills/BaseSkill.h"
#include "game/world/Map.h"
#include "game/world/MonsterArea.h"
#include "game/world/NpcChat.h"
#include "game/world/NpcQuest.h"
#include "game/world/NpcShop.h"
#include "game/world/quests/QuestDataCheck.h"
#include "support/EngineFixture.h"

namespace {

// First and last level of each island (the level table's pacing).
struct LevelRange {
    int first, last;
};
const LevelRange kIslandLevels[] = {{1, 14}, {15, 29}, {30, 44}, {45, 59}, {60, 74}, {75, 99}};

// The weapon's template carries a normal attack (the monster or fighter holding it can fight).
bool HasNormalAttack(const ItemData& weapon) {
    const eng::GameObject* model = weapon.modelItem.Get();
    if (model == nullptr) return false;
    for (const BaseSkill* skill : model->GetComponentsInChildren<BaseSkill>(true))
        if (skill->isNormalAttack) return true;
    return false;
}

std::vector<std::string> MonsterNames() {
    std::vector<std::string> out;
    for (const auto& entry :
         std::filesystem::directory_iterator(GameApp::AssetsDir() + "/Resources/Monsters"))
        if (entry.path().extension() == ".json") out.push_back(entry.path().stem().string());
    std::sort(out.begin(), out.end());
    return out;
}

class ShippedAssets : public EngineTest {
public:
    void SetUp() override {
        EngineTest::SetUp();
        rt->SetAssetsDir(GameApp::AssetsDir());
        rt->AddGeneratedAssetsDir(GameApp::GeneratedAssetsDir());  // the weapons' sounds
    }
};

class Island : public ShippedAssets, public ::testing::WithParamInterface<int> {
public:
    std::string Name() const { return "Island" + std::to_string(GetParam()); }
    Map* Load() {
        eng::SceneManager::SetBuildList({Name()});
        eng::SceneManager::LoadScene(Name());
        return eng::FindObjectOfType<Map>();
    }
};

TEST_P(Island, LoadsHeadlessCleanWithItsMapWired) {
    Map* map = Load();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(log.Lines(eng::LogLevel::Error), std::vector<std::string>{});
    EXPECT_EQ(log.Lines(eng::LogLevel::Warning), std::vector<std::string>{});
    EXPECT_EQ(map->index, GetParam());
    for (eng::Transform* t : {map->respawnTransfrom.Get(), map->teleportGate.Get(), map->mapObject.Get(),
                              map->ncpShop.Get(), map->ncpQuest.Get()})
        EXPECT_NE(t, nullptr);
    const size_t normal = map->GetNormalMonsterAreaList().size();
    EXPECT_GE(normal, 2u);
    EXPECT_LE(normal, 4u);
    int bosses = 0;
    for (const MonsterAreaEntry& entry : map->monterAreas) {
        ASSERT_NE(entry.area.Get(), nullptr) << entry.name;
        EXPECT_FALSE(entry.area->monsters.empty()) << entry.name;
        bosses += entry.area->isBossArea ? 1 : 0;
    }
    EXPECT_EQ(bosses, 1);
    ASSERT_NE(map->fakePlayerData.Get(), nullptr);

    // Every monster is of this island, and the boss outranks the others.
    int strongestNormal = 0, boss = 0;
    for (const MonsterAreaEntry& entry : map->monterAreas)
        for (const eng::Ref<Monster>& m : entry.area->monsters) {
            ASSERT_NE(m.Get(), nullptr);
            const MonsterStat* stat = m->monsterStat.Get();
            ASSERT_NE(stat, nullptr) << m->gameObject()->name();
            EXPECT_EQ(stat->islandAppearIndex, GetParam()) << stat->monterName;
            EXPECT_EQ(m->monsterTranslateName, stat->localizationMonterName) << stat->monterName;
            EXPECT_NE(m->weapon.Get(), nullptr) << stat->monterName;
            (entry.area->isBossArea ? boss : strongestNormal) =
                std::max(entry.area->isBossArea ? boss : strongestNormal, stat->level);
        }
    EXPECT_GT(boss, strongestNormal);
}

TEST_P(Island, EveryMonsterMovesWithTheBonesOfItsOwnBody) {
    Map* map = Load();
    ASSERT_NE(map, nullptr);
    Frames(8);  // worn weapons and the first poses
    for (const std::string& line : log.Lines(eng::LogLevel::Warning))
        EXPECT_EQ(line.find("no part"), std::string::npos) << line;
    for (const MonsterAreaEntry& entry : map->monterAreas)
        for (const eng::Ref<Monster>& m : entry.area->monsters) {
            ASSERT_NE(m.Get(), nullptr);
            const AnimatorHandler* handler = m->animator.Get();
            ASSERT_NE(handler, nullptr);
            for (const eng::Ref<eng::Animator>& a : handler->animators) {
                ASSERT_NE(a.Get(), nullptr);
                const eng::AnimatorController* c = a->runtimeAnimatorController();
                ASSERT_NE(c, nullptr) << m->gameObject()->name();
                bool ownBody = false;
                for (const eng::AnimatorLayer& layer : c->layers)
                    for (const eng::AnimatorState& state : layer.states)
                        if (state.clip && state.clip->avatar)
                            ownBody = state.clip->avatar.Get() == a->avatar();
                EXPECT_TRUE(ownBody) << m->gameObject()->name() << " moves with " << c->ResourcePath();
            }
        }
}

TEST_P(Island, NavigationMeshReachesEveryAreaTheVillageAndTheGateFromTheRespawnPoint) {
    Map* map = Load();
    ASSERT_NE(map, nullptr);
    const glm::vec3 start = map->respawnTransfrom->position();
    std::vector<std::pair<std::string, glm::vec3>> goals = {{"shop", map->ncpShop->position()},
                                                            {"quest giver", map->ncpQuest->position()},
                                                            {"gate", map->teleportGate->position()}};
    for (const MonsterAreaEntry& entry : map->monterAreas)
        goals.emplace_back(entry.name, entry.area->transform()->position());
    for (const auto& [what, goal] : goals) {
        SCOPED_TRACE(what);
        eng::NavMeshPath path;
        ASSERT_TRUE(eng::NavMesh::CalculatePath(start, goal, eng::NavMesh::AllAreas, path));
        EXPECT_EQ(path.status(), eng::NavMeshPathStatus::PathComplete);
        ASSERT_FALSE(path.corners().empty());
        const glm::vec3 end = path.corners().back();
        // Shop keeper and quest giver stand behind their counters: close is enough.
        EXPECT_LT(std::hypot(end.x - goal.x, end.z - goal.z), 2.5f);
    }
}

TEST_P(Island, EveryPlacedMonsterStandsOnTheNavigationMesh) {
    Map* map = Load();
    ASSERT_NE(map, nullptr);
    int count = 0;
    for (const MonsterAreaEntry& entry : map->monterAreas)
        for (const eng::Ref<Monster>& m : entry.area->monsters) {
            const glm::vec3 at = m->transform()->position();
            eng::NavMeshHit hit;
            ASSERT_TRUE(eng::NavMesh::SamplePosition(at, hit, 1.0f, eng::NavMesh::AllAreas))
                << m->gameObject()->name() << " in " << entry.name;
            EXPECT_LT(std::hypot(hit.position.x - at.x, hit.position.z - at.z), 0.3f) << entry.name;
            EXPECT_LT(std::abs(hit.position.y - at.y), 0.6f) << entry.name;
            ++count;
        }
    EXPECT_GE(count, 3);
}

// Ground distance between two points (the map seen from above).
float Across(const glm::vec3& a, const glm::vec3& b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

// The strongest monster of an area.
int AreaLevel(const MonsterArea& area) {
    int level = 0;
    for (const eng::Ref<Monster>& m : area.monsters)
        if (m.Get() != nullptr && m->monsterStat.Get() != nullptr)
            level = std::max(level, m->monsterStat->level);
    return level;
}

// A player leaving the village meets the island's weakest camp first and the
// stronger ones further out; the boss's lair is the farthest place, a goal
// well beyond the last camp, not a neighbour of the village. The player
// starts (and comes back from a defeat) facing the weakest camp.
TEST_P(Island, TheWeakestCampIsNearestTheVillageAndTheBossLairFarthest) {
    Map* map = Load();
    ASSERT_NE(map, nullptr);
    const eng::Transform* respawn = map->respawnTransfrom.Get();
    ASSERT_NE(respawn, nullptr);
    const glm::vec3 village = respawn->position();
    struct Camp {
        std::string name;
        float distance;
        int level;
        glm::vec3 at;
    };
    std::vector<Camp> camps;
    float boss = -1;
    for (const MonsterAreaEntry& entry : map->monterAreas) {
        const glm::vec3 at = entry.area->transform()->position();
        if (entry.area->isBossArea)
            boss = Across(at, village);
        else
            camps.push_back({entry.name, Across(at, village), AreaLevel(*entry.area), at});
    }
    ASSERT_GE(camps.size(), 2u);
    ASSERT_GT(boss, 0);
    std::sort(camps.begin(), camps.end(),
              [](const Camp& a, const Camp& b) { return a.distance < b.distance; });
    for (size_t i = 1; i < camps.size(); ++i)
        EXPECT_LT(camps[i - 1].level, camps[i].level)
            << camps[i - 1].name << " is nearer than " << camps[i].name;
    EXPECT_GT(boss, camps.back().distance + 10.0f) << "the boss's lair lies near the camps";

    glm::vec3 way = camps.front().at - village;
    way.y = 0;
    glm::vec3 facing = respawn->forward();
    facing.y = 0;
    EXPECT_GT(glm::dot(glm::normalize(way), glm::normalize(facing)), 0.98f)
        << "not facing " << camps.front().name;
}

// A fresh player's first blows (the fighting style's normal attack) hit all
// in a cone; a camp's monsters stand far enough apart that the first blow at
// the nearest reaches no other, so a player walking up fights one at a time.
TEST_P(Island, ACampsMonstersStandOutOfReachOfOneFirstBlowTogether) {
    const ItemData* fists = eng::Resources::Load<ItemData>("ItemData/Fighting/Combat");
    ASSERT_NE(fists, nullptr);
    ASSERT_NE(fists->modelItem.Get(), nullptr);
    const AOESkill* blow = nullptr;
    for (const BaseSkill* skill : fists->modelItem->GetComponentsInChildren<BaseSkill>(true))
        if (skill->isNormalAttack) blow = dynamic_cast<const AOESkill*>(skill);
    ASSERT_TRUE(blow != nullptr && blow->skillConfig.Get() != nullptr);
    const float halfCone = glm::radians(std::min(blow->affectedAngle, 180.0f)) / 2;
    Map* map = Load();
    ASSERT_NE(map, nullptr);
    for (const MonsterArea* area : map->GetNormalMonsterAreaList()) {
        for (size_t i = 0; i < area->monsters.size(); ++i)
            for (size_t j = i + 1; j < area->monsters.size(); ++j) {
                const Monster* a = area->monsters[i].Get();
                const Monster* b = area->monsters[j].Get();
                ASSERT_TRUE(a != nullptr && b != nullptr && a->col.Get() != nullptr &&
                            b->col.Get() != nullptr);
                // Both bodies inside the blow's sphere and cone at once.
                const float reach =
                    blow->skillConfig->castRange + std::max(a->col->radius(), b->col->radius());
                EXPECT_GT(Across(a->transform()->position(), b->transform()->position()),
                          2 * reach * std::sin(halfCone))
                    << area->gameObject()->name() << ": monsters " << i << " and " << j;
            }
    }
}

// The nearest a walk along the path's corners comes to a point, seen from above.
float NearestApproach(const std::vector<glm::vec3>& corners, const glm::vec3& p) {
    float best = std::numeric_limits<float>::max();
    for (size_t i = 0; i + 1 < corners.size(); ++i) {
        const glm::vec2 a(corners[i].x, corners[i].z), b(corners[i + 1].x, corners[i + 1].z), q(p.x, p.z);
        const glm::vec2 ab = b - a;
        const float len = glm::dot(ab, ab);
        const float t = len > 0 ? std::clamp(glm::dot(q - a, ab) / len, 0.0f, 1.0f) : 0.0f;
        best = std::min(best, glm::distance(q, a + ab * t));
    }
    return best;
}

// A monster that attacks on sight (a boss, and the camps of the later
// islands) can wander from its place and sees a player inside its aggressive
// range: a player walking from the village to another camp, or to the pier,
// passes outside that reach.
TEST_P(Island, NoMonsterThatAttacksOnSightReachesTheWaysFromTheVillage) {
    Map* map = Load();
    ASSERT_NE(map, nullptr);
    const float playerRadius = 0.45f;
    const glm::vec3 village = map->respawnTransfrom->position();
    std::vector<std::pair<std::string, glm::vec3>> goals = {{"gate", map->teleportGate->position()}};
    for (const MonsterAreaEntry& entry : map->monterAreas)
        if (!entry.area->isBossArea) goals.emplace_back(entry.name, entry.area->transform()->position());
    int watchers = 0;
    for (const MonsterAreaEntry& entry : map->monterAreas)
        for (const eng::Ref<Monster>& m : entry.area->monsters) {
            const MonsterStat* stat = m.Get() != nullptr ? m->monsterStat.Get() : nullptr;
            ASSERT_NE(stat, nullptr);
            if (!stat->isAggressive) continue;
            ++watchers;
            const glm::vec3 home = m->transform()->position();
            const float reach = stat->moveDistance + stat->aggressiveRange + playerRadius;
            for (const auto& [what, goal] : goals) {
                if (what == entry.name) continue;
                eng::NavMeshPath path;
                ASSERT_TRUE(eng::NavMesh::CalculatePath(village, goal, eng::NavMesh::AllAreas, path)) << what;
                EXPECT_GT(NearestApproach(path.corners(), home), reach)
                    << stat->monterName << " of " << entry.name << " reaches the way to " << what;
            }
        }
    EXPECT_GE(watchers, 1);  // every island's boss at least
}

// A monster that has felled the player stays where it stood with its dead
// target, and chases it again once it revives while still inside its leash:
// the revival point lies beyond every monster's follow distance from home, by
// the player's radius and a few metres, so no monster camps the village.
TEST_P(Island, TheRevivalPointLiesOutsideEveryMonstersLeash) {
    Map* map = Load();
    ASSERT_NE(map, nullptr);
    const float playerRadius = 0.45f;
    const float margin = 3.0f;
    const glm::vec3 revival = map->respawnTransfrom->position();
    int monsters = 0;
    for (const MonsterAreaEntry& entry : map->monterAreas)
        for (const eng::Ref<Monster>& m : entry.area->monsters) {
            const MonsterStat* stat = m.Get() != nullptr ? m->monsterStat.Get() : nullptr;
            ASSERT_NE(stat, nullptr);
            ++monsters;
            EXPECT_GT(Across(m->transform()->position(), revival),
                      stat->followDistance + playerRadius + margin)
                << stat->monterName << " of " << entry.name << " follows the player into the village";
        }
    EXPECT_GE(monsters, 3);
}

// The player's capsule walked straight out from the village, as the stick walks
// it: into the shallows and no deeper, whichever way it goes; and out along the
// pier to its end, above the sea.
class ShoreWalker {
public:
    explicit ShoreWalker(const glm::vec3& at) {
        eng::GameObject* go = eng::GameObject::Create("Walker");
        go->transform()->SetPosition(at);
        cc = go->AddComponent<eng::CharacterController>();
        cc->SetCenter({0, 0.95f, 0});
        cc->SetRadius(0.45f);
        cc->SetHeight(1.9f);
        cc->SetStepOffset(0.45f);
        cc->SetSlopeLimit(50);
        cc->SetCollisionMask(eng::LayerMask::GetMask({"Default", "Ground", "Interact", "Transparent"}));
    }
    // Walks for `seconds` at running speed; the lowest height it stood at.
    float Walk(const glm::vec3& from, glm::vec3 way, float seconds) {
        cc->transform()->SetPosition(from);
        way.y = 0;
        way = glm::normalize(way);
        float lowest = from.y;
        const float dt = 1.0f / 60;
        for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
            cc->Move(way * 8.0f * dt + glm::vec3(0, -6.0f * dt, 0));
            lowest = std::min(lowest, cc->transform()->position().y);
        }
        return lowest;
    }
    glm::vec3 at() const { return cc->transform()->position(); }
    eng::CharacterController* cc;
};

TEST_P(Island, TheShoreStopsTheWalkerInTheShallowsAndThePierCarriesItOutToItsEnd) {
    Map* map = Load();
    ASSERT_NE(map, nullptr);
    const glm::vec3 village = map->respawnTransfrom->position() + glm::vec3(0, 0.2f, 0);
    ShoreWalker walker(village);
    int inTheWater = 0;
    const int ways = 16;
    for (int i = 0; i < ways; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / ways;
        SCOPED_TRACE("direction " + std::to_string(i));
        const float lowest = walker.Walk(village, {std::cos(a), 0, std::sin(a)}, 10);
        // Ground no deeper than half a metre under the sea (at height 0).
        EXPECT_GT(lowest, -0.6f);
        inTheWater += walker.at().y < 0.05f ? 1 : 0;
    }
    // Most ways reach the sea past the trees and houses, so the walls, not the scenery, stopped them.
    EXPECT_GE(inTheWater, ways / 2);

    // Up the paths from the village to every camp, as a player walks there.
    for (const MonsterAreaEntry& entry : map->monterAreas) {
        if (entry.area->isBossArea) continue;
        SCOPED_TRACE(entry.name);
        const glm::vec3 camp = entry.area->transform()->position();
        glm::vec3 way = camp - village;
        way.y = 0;
        const glm::vec3 from = village + glm::normalize(way) * 3.0f;
        walker.Walk(from, way, (glm::length(way) - 3.0f) / 8.0f);
        EXPECT_LT(glm::length(glm::vec2(walker.at().x - camp.x, walker.at().z - camp.z)), 3.0f);
    }

    const eng::Transform* landing = map->teleportGate->parent();
    ASSERT_NE(landing, nullptr);
    const glm::vec3 foot = landing->position() + glm::vec3(0, 0.3f, 0);
    const glm::vec3 out = landing->forward();
    walker.Walk(foot, out, 4);
    const glm::vec3 end = walker.at();
    EXPECT_GT(glm::dot(end - foot, glm::normalize(glm::vec3(out.x, 0, out.z))), 12.0f);  // near the end
    EXPECT_LT(glm::dot(end - foot, glm::normalize(glm::vec3(out.x, 0, out.z))), 15.5f);  // and no further
    EXPECT_GT(end.y, landing->position().y - 0.1f);                                      // on the planks
}

// The shop keeper with its island's goods, the quest giver with quests and,
// on the first island, Brenn: each with its trigger sphere, label and button.
TEST_P(Island, ItsCharactersStandReadyWithTheirRangesLabelsAndGoods) {
    Map* map = Load();
    ASSERT_NE(map, nullptr);
    Frames(2);
    const auto ready = [](const Npc* npc, LanguageantIndex name) {
        ASSERT_NE(npc, nullptr);
        ASSERT_NE(npc->collier.Get(), nullptr);
        EXPECT_TRUE(npc->collier->isTrigger());
        EXPECT_FLOAT_EQ(npc->collier->radius(), npc->interactRange);
        EXPECT_EQ(npc->collier->gameObject(), npc->gameObject());
        ASSERT_NE(npc->interactBtn.Get(), nullptr);
        EXPECT_FALSE(npc->interactBtn->interactable());
        ASSERT_NE(npc->text.Get(), nullptr);
        EXPECT_EQ(npc->transNpcName, name);
        EXPECT_EQ(npc->gameObject()->layer(), eng::LayerMask::NameToLayer("Interact"));
    };
    const auto* keeper = map->ncpShop->gameObject()->GetComponent<NpcShop>();
    ready(keeper, LanguageantIndex::shop);
    ASSERT_FALSE(keeper->shopData.empty());
    for (const eng::Ref<ItemData>& item : keeper->shopData) {
        ASSERT_NE(item.Get(), nullptr);
        EXPECT_NE(item->itemType, ItemType::FLAGMENT) << item->itemName;
    }
    const std::vector<NpcQuest*> givers = eng::FindObjectsOfType<NpcQuest>();
    ASSERT_EQ(givers.size(), 1u);
    EXPECT_EQ(givers[0]->gameObject(), map->ncpQuest->gameObject());
    ready(givers[0], LanguageantIndex::quest);
    EXPECT_FALSE(givers[0]->quests.empty());
    EXPECT_EQ(QuestDataCheck::CheckGivers(*map, {givers[0]}), std::vector<std::string>{});

    const std::vector<NpcChat*> chats = eng::FindObjectsOfType<NpcChat>();
    ASSERT_EQ(chats.size(), GetParam() == 1 ? 1u : 0u);
    if (chats.empty()) return;
    const NpcChat* brenn = chats[0];
    ready(brenn, LanguageantIndex::loading);
    EXPECT_EQ(brenn->npcName, "Brenn");
    EXPECT_EQ(brenn->text->text(), "<color=#00FF1E>Brenn</color>");
    EXPECT_EQ(brenn->dialogsTrans, (std::vector<LanguageantIndex>{LanguageantIndex::Brenn_npc_chat_1,
                                                                  LanguageantIndex::Brenn_npc_chat_2,
                                                                  LanguageantIndex::Brenn_npc_chat_3}));
    ASSERT_NE(brenn->animator.Get(), nullptr);
    const eng::AnimatorController* controller = brenn->animator->runtimeAnimatorController();
    ASSERT_NE(controller, nullptr);
    EXPECT_TRUE(std::any_of(controller->parameters.begin(), controller->parameters.end(),
                            [](const auto& p) { return p.name == NpcChat::kTalkingParameter; }));
    // Apart from the others, so one walk meets one prompt at a time.
    for (const Npc* other : std::vector<const Npc*>{keeper, givers[0]}) {
        const glm::vec3 d = other->transform()->position() - brenn->transform()->position();
        EXPECT_GT(glm::length(glm::vec2(d.x, d.z)), brenn->interactRange + 2) << other->gameObject()->name();
    }
}

INSTANTIATE_TEST_SUITE_P(Six, Island, ::testing::Range(1, 7), [](const ::testing::TestParamInfo<int>& info) {
    return "Island" + std::to_string(info.param);
});

TEST_F(ShippedAssets, EighteenMonsterKindsThreeOrMorePerIslandInRisingLevelWithRewardsOnThePace) {
    const std::vector<std::string> names = MonsterNames();
    ASSERT_EQ(names.size(), 18u);
    std::set<int> textIds;
    std::map<int, std::vector<const MonsterStat*>> byIsland;
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const MonsterStat* stat = eng::Resources::Load<MonsterStat>("Monsters/" + name);
        ASSERT_NE(stat, nullptr);
        textIds.insert(static_cast<int>(stat->localizationMonterName));
        byIsland[stat->islandAppearIndex].push_back(stat);
        EXPECT_EQ(stat->monterName, name);
        EXPECT_EQ(stat->showLevel, stat->level);
        EXPECT_GT(stat->baseHealth, 0);
        EXPECT_LE(stat->minRewardExperience, stat->maxRewardExperience);
        EXPECT_LE(stat->minRewardGold, stat->maxRewardGold);
        EXPECT_GT(stat->minRewardGold, 0);
        EXPECT_FALSE(stat->dropChances.empty());
        // Kill experience keeps the level table's pace (about 10 x 1.0476^(level - 1));
        // a boss is worth a handful of kills.
        const double pace = 10 * std::pow(1.0476, stat->level - 1);
        const double mid = (stat->minRewardExperience + stat->maxRewardExperience) / 2.0;
        EXPECT_GT(mid, pace * 0.8);
        EXPECT_LT(mid, pace * 8);
    }
    EXPECT_EQ(log.Lines(eng::LogLevel::Error), std::vector<std::string>{});
    std::set<int> expected;
    for (int id = 199; id <= 216; ++id) expected.insert(id);
    EXPECT_EQ(textIds, expected);
    ASSERT_EQ(byIsland.size(), 6u);
    for (auto& [island, stats] : byIsland) {
        SCOPED_TRACE(island);
        ASSERT_GE(island, 1);
        ASSERT_LE(island, 6);
        EXPECT_GE(stats.size(), 3u);
        std::sort(stats.begin(), stats.end(), [](auto* a, auto* b) { return a->level < b->level; });
        for (size_t i = 1; i < stats.size(); ++i) EXPECT_LT(stats[i - 1]->level, stats[i]->level);
        for (const MonsterStat* s : stats) {
            EXPECT_GE(s->level, kIslandLevels[island - 1].first) << s->monterName;
            EXPECT_LE(s->level, kIslandLevels[island - 1].last) << s->monterName;
        }
    }
}

TEST_F(ShippedAssets, EveryDropRowNamesItemsTheMonsterPoolHas) {
    const PoolItemData* pool = eng::Resources::Load<PoolItemData>("MonsterItems");
    ASSERT_NE(pool, nullptr);
    std::vector<ItemData*> items;
    for (const auto& ref : pool->data)
        if (ref.Get() != nullptr) items.push_back(ref.Get());
    for (const std::string& name : MonsterNames()) {
        const MonsterStat* stat = eng::Resources::Load<MonsterStat>("Monsters/" + name);
        ASSERT_NE(stat, nullptr);
        for (const ItemDropChance& row : stat->dropChances) {
            std::vector<ItemData*> ofRarity;
            for (ItemData* item : items)
                if (item->rarity == row.rarity) ofRarity.push_back(item);
            EXPECT_FALSE(Utils::GetItemsByType(ofRarity, row.itemType).empty())
                << name << ": no " << static_cast<int>(row.rarity) << " item of tab "
                << static_cast<int>(row.itemType);
        }
    }
}

TEST_F(ShippedAssets, EveryMonsterTemplateHasItsOwnLookAndBossesAreLarger) {
    struct Kind {
        int level;
        float scale;
        int health;
    };
    std::map<int, std::vector<Kind>> byIsland;
    std::set<std::string> looks;
    for (const std::string& name : MonsterNames()) {
        SCOPED_TRACE(name);
        auto* tpl = dynamic_cast<eng::GameObject*>(eng::Resources::LoadObject("templates/monsters/" + name));
        ASSERT_NE(tpl, nullptr);
        const Monster* monster = tpl->GetComponent<Monster>();
        ASSERT_NE(monster, nullptr);
        ASSERT_NE(monster->monsterStat.Get(), nullptr);
        EXPECT_EQ(monster->monsterStat->monterName, name);
        // Its weapon is a weapon of the item set, held in the inventory's first slot.
        const ItemData* weapon = monster->weapon.Get();
        ASSERT_NE(weapon, nullptr) << name;
        EXPECT_NE(dynamic_cast<const WeaponData*>(weapon), nullptr) << weapon->itemName;
        EXPECT_TRUE(HasNormalAttack(*weapon)) << weapon->itemName << " has nothing to attack with";
        eng::Transform* model = tpl->transform()->Find("ModelContainer/Model");
        ASSERT_NE(model, nullptr);
        const eng::Body* body = model->gameObject()->GetComponent<eng::Body>();
        ASSERT_NE(body, nullptr);
        ASSERT_NE(body->plan.Get(), nullptr);
        // Plan and colours together tell the kinds apart.
        std::string look = body->plan->ResourcePath();
        for (const auto& [slot, c] : body->palette)
            look += slot + std::to_string(c.x) + std::to_string(c.y) + std::to_string(c.z);
        EXPECT_TRUE(looks.insert(look).second) << "looks like another kind";
        byIsland[monster->monsterStat->islandAppearIndex].push_back(
            {monster->monsterStat->level, model->localScale().x, monster->monsterStat->baseHealth});
    }
    EXPECT_EQ(log.Lines(eng::LogLevel::Error), std::vector<std::string>{});
    // The island's strongest kind is its boss: larger and tougher than the rest.
    for (auto& [island, kinds] : byIsland) {
        SCOPED_TRACE(island);
        std::sort(kinds.begin(), kinds.end(), [](const Kind& a, const Kind& b) { return a.level < b.level; });
        const Kind& boss = kinds.back();
        for (size_t i = 0; i + 1 < kinds.size(); ++i) {
            EXPECT_GT(boss.scale, kinds[i].scale);
            EXPECT_GT(boss.health, 3 * kinds[i].health);
        }
    }
}

TEST_F(ShippedAssets, KindsWithAClassOfTheirOwnAreMonstersOfThatClass) {
    const std::pair<const char*, const char*> kinds[] = {
        {"Axe", "AxeBoss"}, {"Bandit", "BanditBot"}, {"Monkey", "MonkeyBot"}, {"Trainee", "TraineeBot"}};
    for (const auto& [kind, cls] : kinds) {
        SCOPED_TRACE(kind);
        auto* tpl = dynamic_cast<eng::GameObject*>(
            eng::Resources::LoadObject("templates/monsters/" + std::string(kind)));
        ASSERT_NE(tpl, nullptr);
        const Monster* monster = tpl->GetComponent<Monster>();
        ASSERT_NE(monster, nullptr);
        EXPECT_EQ(monster->TypeName(), cls);
    }
    // A scene may place the fifth kind; it is a monster like the rest.
    const eng::TypeInfo* mini = eng::TypeRegistry::Find("MiniBot");
    ASSERT_NE(mini, nullptr);
    EXPECT_TRUE(mini->IsA(Monster::StaticType()));
}

TEST_F(ShippedAssets, RivalFightersOfEachIslandHaveNamesLooksAndLevelsOfTheirIsland) {
    for (int island = 1; island <= 6; ++island) {
        SCOPED_TRACE(island);
        const FakePlayerData* data =
            eng::Resources::Load<FakePlayerData>("FakePlayers/Island" + std::to_string(island));
        ASSERT_NE(data, nullptr);
        EXPECT_FALSE(data->playerNames.empty());
        for (const std::string& n : data->playerNames) EXPECT_FALSE(n.empty());
        EXPECT_FALSE(data->weapon.empty());
        EXPECT_FALSE(data->skins.empty());
        for (const auto* list : {&data->hats, &data->coats, &data->weapon})
            for (const auto& ref : *list) EXPECT_NE(ref.Get(), nullptr);
        for (const auto& ref : data->weapon) {
            if (const ItemData* weapon = ref.Get()) {
                EXPECT_TRUE(HasNormalAttack(*weapon)) << weapon->itemName << " has nothing to attack with";
            }
        }
        EXPECT_LT(data->minLevel, data->maxLevel);
        EXPECT_GE(data->minLevel, kIslandLevels[island - 1].first);
        EXPECT_LE(data->maxLevel, kIslandLevels[island - 1].last + 1);
    }
    EXPECT_EQ(log.Lines(eng::LogLevel::Error), std::vector<std::string>{});
}

}  // namespace
