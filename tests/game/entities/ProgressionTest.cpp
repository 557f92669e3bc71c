// Levels and experience: the value rules, the level-up loop with its events
// and the player's notice, effect, refill, save and sound, the cap, stat
// points, and the throttled experience save.
#include <gtest/gtest.h>

#include <map>

#include "engine/audio/AudioSource.h"
#include "game/entities/ExponentialFloat.h"
#include "game/entities/ExponentialInt.h"
#include "game/entities/ExponentialLong.h"
#include "game/entities/FighterFixture.h"
#include "game/entities/LinearLong.h"
#include "game/items/CharacterSkin.h"
#include "game/persistence/FileLoader.h"
#include "game/persistence/FileSaver.h"
#include "game/player/PlayerExperience.h"
#include "game/player/PlayerLevel.h"
#include "game/services/SoundManager.h"
#include "game/ui/hud/IngameNotification.h"
#include "support/DataFolderFixture.h"
#include "support/SilentWav.h"

namespace {

// Requirements from a table instead of the game manager's level table.
class TableExperience : public PlayerExperience {
    ENG_TYPE(TableExperience, PlayerExperience)
public:
    // Only the base's fields are visited; the table is not, so it has to be set on each instance.
    template <class V>
    void Visit(V& v) {
        PlayerExperience::Visit(v);
    }
    // A level missing from the table answers 0, which the level-up loop takes as no requirement
    // and not as a level that is free to pass.
    int64_t ExpForLevel(int32_t at) const override {
        auto it = table.find(at);
        return it == table.end() ? 0 : it->second;
    }
    // Keyed by the current level; the value is the experience needed to leave it.
    std::map<int32_t, int64_t> table;
};

// Gives each test an empty save folder, a notice board and a sound manager, then a player built by
// MakePlayer. Saves a player should load must be written before MakePlayer, and values a test
// forces onto its level or experience must be written after it, because the frame inside it loads
// the saved ones.
class ProgressionTest : public FighterTest {
public:
    void SetUp() override {
        FighterTest::SetUp();
        // A fresh folder keeps levels saved by one test from being loaded by the next.
        UseFreshDataFolder(TempDir() / "data");
        IngameNotification::Instance = nullptr;
        notices = eng::GameObject::Create("Notices")->AddComponent<IngameNotification>();
        sounds = MakeSoundManager();
        // The clip's name is what LevelUpSounds looks for, so the two must stay the same.
        sounds->levelUpClip = eng::AudioClip::FromWavBytes(SilentWav(800), "levelup");
    }
    void TearDown() override {
        // The runtime goes before the storage services are cleared, so objects being torn down do
        // not outlive the services they save through. The base resets it again, which does nothing
        // on an empty pointer.
        rt.reset();
        IngameNotification::Instance = nullptr;
        SoundManager::Instance = nullptr;
        eng::StorageServices::SetSaves(nullptr);
        eng::StorageServices::SetPrefs(nullptr);
        FighterTest::TearDown();
    }

    struct PlayerParts {
        Parts parts;
        PlayerLevel* level = nullptr;
        TableExperience* experience = nullptr;
        CharacterSkin* skin = nullptr;
    };
    // A player whose level and experience are the player's own kinds, started.
    PlayerParts MakePlayer(std::map<int32_t, int64_t> table, int32_t cap = 100) {
        PlayerParts p;
        p.parts = Make<Player>("Hero");
        eng::GameObject* go = p.parts.entity->gameObject();
        p.skin = go->AddComponent<CharacterSkin>();
        p.parts.entity->skin = p.skin;
        p.level = go->AddComponent<PlayerLevel>();
        // Cap and table are set before the first frame, since loading cuts the saved level to the
        // cap and the saved experience to the table.
        p.level->max = cap;
        p.level->player = static_cast<Player*>(p.parts.entity);
        p.experience = go->AddComponent<TableExperience>();
        p.experience->table = std::move(table);
        p.experience->level = p.level;
        // Make linked these three to a plain Level. They are pointed at the player's own one
        // before anything starts, otherwise the bars would work from levels the tests never
        // change.
        p.parts.entity->level = p.level;
        p.parts.health->level = p.level;
        p.parts.mana->level = p.level;
        Frame();
        return p;
    }
    // Long enough for the bar to finish its fills, even when one gain climbs two levels.
    void RunAnimation() { rt->RunFor(0.5, kFrame); }

    // Level-up sounds playing now.
    int LevelUpSounds() const { return SoundsPlaying("levelup"); }
    int LevelEffects() const {
        int n = 0;
        // An instance counts when it is out of the pool and its name begins with the template's
        // name, so a suffix added to a copy does no harm.
        for (const auto& go : rt->objects)
            if (go && !go->IsDestroyed() && pool->IsSpawned(go.get()) &&
                go->name().rfind(effects->levelEffect->name(), 0) == 0)
                ++n;
        return n;
    }

    IngameNotification* notices = nullptr;
    SoundManager* sounds = nullptr;
};

TEST(ProgressionValues, LevelOneGivesTheBaseAndLargeValuesStopAtTheRange) {
    EXPECT_EQ((LinearLong{5, 3}.Get(1)), 5);
    // Growth counts from level 1: 5 + 3 * (4 - 1) = 14.
    EXPECT_EQ((LinearLong{5, 3}.Get(4)), 14);
    // Three steps of half the range overflow, so the result stops at the limit instead of
    // wrapping; the next line does the same downwards.
    EXPECT_EQ((LinearLong{1, INT64_MAX / 2}.Get(4)), INT64_MAX);
    EXPECT_EQ((LinearLong{0, INT64_MIN / 2}.Get(4)), INT64_MIN);
    EXPECT_EQ((ExponentialInt{7, 3}.Get(1)), 7);
    // Halves go to the even neighbour.
    EXPECT_EQ((ExponentialInt{1, 2.5f}.Get(2)), 2);
    // 5 * 1.5 = 7.5 goes up to 8, while the 2.5 above goes down to 2.
    EXPECT_EQ((ExponentialInt{5, 1.5f}.Get(2)), 8);
    // 2^39 does not fit in 32 bits.
    EXPECT_EQ((ExponentialInt{1, 2}.Get(40)), INT32_MAX);
    // 2^60 needs 64 bits and stays exact.
    EXPECT_EQ((ExponentialLong{int64_t{1} << 40, 2}.Get(21)), int64_t{1} << 60);
    EXPECT_EQ((ExponentialLong{1, 10}.Get(40)), INT64_MAX);
    // 2 * 1.5^2 = 4.5; the float kind is not rounded.
    EXPECT_FLOAT_EQ((ExponentialFloat{2, 1.5f}.Get(3)), 4.5f);
}

TEST(ProgressionValues, BalancedRewardFollowsTheLevelGapWithinItsLimit) {
    EXPECT_EQ(Experience::BalanceExperienceReward(100, 5, 5, 10), 100);
    // The gap is divided by the limit and added to one: 5 / 10 gives 1.5 times the reward. Next, a
    // gap of 35 is held at 10 and doubles it; after that, -35 is held at -10 and leaves nothing.
    EXPECT_EQ(Experience::BalanceExperienceReward(100, 5, 10, 10), 150);
    EXPECT_EQ(Experience::BalanceExperienceReward(100, 5, 40, 10), 200);
    EXPECT_EQ(Experience::BalanceExperienceReward(100, 40, 5, 10), 0);
    // No limit would divide by zero: the reward stands.
    EXPECT_EQ(Experience::BalanceExperienceReward(100, 5, 9, 0), 100);
}

TEST_F(ProgressionTest, ALargeGainClimbsTwoLevelsEachWithItsNoticeEffectRefillSaveAndSound) {
    PlayerParts p = MakePlayer({{3, 100}, {4, 120}, {5, 200}});
    p.level->current = 3;
    // Written past GetExperience, so the starting value raises no event and no animation.
    p.experience->_current = 80;
    // Both bars are nearly emptied so that the refill on level-up can be seen.
    p.parts.health->SetCurrent(1);
    p.parts.mana->SetCurrent(1);
    int changes = 0, levelUps = 0, levelEvents = 0;
    p.experience->onChange.AddListener([&] { ++changes; });
    p.experience->onLevelUp.AddListener([&] { ++levelUps; });
    p.level->onLevelUp.AddListener([&] { ++levelEvents; });
    std::vector<int64_t> bar;
    p.experience->onAnimValueChange.AddListener([&](int64_t v) { bar.push_back(v); });

    p.experience->GetExperience(150);
    // The whole gain is stored at once, 80 + 150 = 230, but the change event waits until the climb
    // is over. Then 230 - 100 = 130 at level 4 and 130 - 120 = 10 at level 5, where 200 are needed
    // and the loop ends.
    EXPECT_EQ(p.experience->current(), 230);
    EXPECT_EQ(changes, 0);
    RunAnimation();

    EXPECT_EQ(p.level->current, 5);
    EXPECT_EQ(p.experience->current(), 10);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(levelUps, 2);
    EXPECT_EQ(levelEvents, 2);
    ASSERT_FALSE(bar.empty());
    // No bar value goes above 100, although level 4 asks for 120; the last one sent is the 10 left
    // over.
    EXPECT_EQ(*std::max_element(bar.begin(), bar.end()), 100) << "the first fill stops at the requirement";
    EXPECT_EQ(bar.back(), 10);
    EXPECT_EQ(notices->ShownTexts(), (std::vector<std::string>{"<color=#03ffe6>level_up</color> (4)",
                                                               "<color=#03ffe6>level_up</color> (5)"}));
    EXPECT_EQ(LevelEffects(), 2);
    EXPECT_EQ(LevelUpSounds(), 2);
    EXPECT_TRUE(p.parts.health->IsFull());
    EXPECT_TRUE(p.parts.mana->IsFull());
    EXPECT_EQ(FileLoader::LoadLevelData(StatCategory::BASE), 5);
}

TEST_F(ProgressionTest, AtTheCapExperienceStopsAtTheRequirementWithoutALevelUp) {
    // From 450, a gain of 100 overshoots the requirement of 500 and a gain of 50 meets it exactly;
    // both must end at 500.
    for (int64_t gain : {100, 50}) {
        SCOPED_TRACE(gain);
        PlayerParts p = MakePlayer({{5, 500}}, 5);
        // Set after the player has loaded, so whatever the first pass saved has no bearing on the
        // second.
        p.level->current = 5;
        p.experience->_current = 450;
        int changes = 0, levelUps = 0;
        p.experience->onChange.AddListener([&] { ++changes; });
        p.experience->onLevelUp.AddListener([&] { ++levelUps; });
        p.experience->GetExperience(gain);
        RunAnimation();
        EXPECT_EQ(p.experience->current(), 500);
        EXPECT_EQ(p.experience->animValue, 500) << "the full bar does not start over";
        EXPECT_EQ(p.level->current, 5);
        EXPECT_EQ(levelUps, 0);
        EXPECT_EQ(changes, 1);
        EXPECT_TRUE(notices->ShownTexts().empty());
        // Both passes share one runtime, so the first player is switched off before the second is
        // made.
        p.parts.entity->gameObject()->SetActive(false);
    }
}

TEST_F(ProgressionTest, ASmallGainAnimatesAndChangesAtOnceAndALossOnlyStores) {
    PlayerParts p = MakePlayer({{1, 100}});
    int changes = 0;
    p.experience->onChange.AddListener([&] { ++changes; });
    p.experience->GetExperience(40);
    // With no level to climb, the change event comes inside the call, not after the animation.
    EXPECT_EQ(changes, 1);
    RunAnimation();
    EXPECT_EQ(p.experience->animValue, 40);
    EXPECT_FLOAT_EQ(p.experience->Percent(), 0.4f);
    p.experience->GetExperience(-100);
    // 40 - 100 stops at 0 rather than going to -60.
    EXPECT_EQ(p.experience->current(), 0);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(p.experience->Percent(), 0);
}

TEST_F(ProgressionTest, GainsAddUpInSixtyFourBitsAndAMissingRequirementRaisesNothing) {
    // Level 2 has no requirement (0): the loop must not climb to the cap for nothing.
    PlayerParts p = MakePlayer({{1, INT64_MAX}});
    p.experience->GetExperience(int64_t{3} << 40);
    // The plain sum would overflow 64 bits; it is held at the largest value, which is exactly what
    // level 1 asks for, so one level is gained and 0 is left.
    p.experience->GetExperience(INT64_MAX);
    EXPECT_EQ(p.experience->current(), INT64_MAX);
    RunAnimation();
    EXPECT_EQ(p.level->current, 2);
    EXPECT_EQ(p.experience->current(), 0);
}

TEST_F(ProgressionTest, StatPointsComeThreePerLevelAndRefundGivesBackWhatWasSpent) {
    PlayerParts p = MakePlayer({{1, 100}, {2, 100}});
    // A new player: every saved level defaults to 1.
    EXPECT_EQ(p.level->current, 1);
    EXPECT_EQ(p.level->availablePoint(), 0);
    EXPECT_FALSE(p.level->hasAbilityPoint());
    EXPECT_FALSE(p.level->CanRefund());
    p.level->LevelUp();
    // Points are three for each level past the first, less what was spent: 3 * (2 - 1) = 3.
    EXPECT_EQ(p.level->availablePoint(), 3);
    EXPECT_TRUE(p.level->hasAbilityPoint());

    p.level->current = 5;
    p.level->PlusMelee(5);
    p.level->PlusSword(2);
    p.level->PlusDefense(1);
    // At level 5 there are 12 points and 5 + 2 + 1 = 8 are spent, leaving 4.
    EXPECT_EQ(p.level->availablePoint(), 4);
    EXPECT_FALSE(p.level->CanPlus(5));
    EXPECT_TRUE(p.level->CanPlus(4));
    EXPECT_TRUE(p.level->CanRefund());
    // Stats start at 1, so five points in melee are saved as 6.
    EXPECT_EQ(FileLoader::LoadLevelData(StatCategory::MELEE), 6);
    EXPECT_EQ(FileLoader::LoadLevelData(StatCategory::SWORD), 3);
    EXPECT_EQ(FileLoader::LoadLevelData(StatCategory::DEFENSE), 2);

    p.level->current = 10;
    p.level->PlusMelee(4);
    p.level->PlusSword(7);
    p.level->PlusFruit(8);
    // Level 10 gives 27 points; the earlier 8 and the new 4 + 7 + 8 = 19 use them up exactly.
    EXPECT_EQ(p.level->availablePoint(), 0);
    p.level->Refund();
    EXPECT_EQ(p.level->availablePoint(), 27);
    for (StatCategory stat :
         {StatCategory::MELEE, StatCategory::SWORD, StatCategory::DEFENSE, StatCategory::KELVO_FRUIT})
        EXPECT_EQ(FileLoader::LoadLevelData(stat), 1);
}

TEST_F(ProgressionTest, TheSkinRaisesTheStatLevelsButNotThePoints) {
    PlayerParts p = MakePlayer({{1, 100}});
    auto skin = std::make_unique<SkinData>();
    skin->meleeBonus = 4;
    skin->fruitBonus = 2;
    // Set before the first reading, so the only thing that can raise the maximum afterwards is the
    // skin.
    p.parts.mana->baseMana.bonusPerLevel = 10;
    const int manaBefore = p.parts.mana->max();
    p.skin->equipingData = skin.get();
    EXPECT_EQ(p.level->meleeLevel(), 5);
    EXPECT_EQ(p.level->fruitLevel(), 3);
    EXPECT_EQ(p.level->swordLevel(), 1);
    // Points are worked out from the base levels; counting the skin's bonuses as spent would push
    // the result below 0.
    EXPECT_EQ(p.level->availablePoint(), 0);
    EXPECT_GT(p.parts.mana->max(), manaBefore);
}

TEST_F(ProgressionTest, SavedLevelsAndExperienceAreLoadedWithThePlayer) {
    // Written before the player exists, because they are loaded on its first frame. The experience
    // of 60 is under the requirement of 100, so it is kept as it is.
    FileSaver::SaveLevelData(StatCategory::BASE, 7);
    FileSaver::SaveLevelData(StatCategory::MELEE, 4);
    FileSaver::SaveLevelData(StatCategory::DEFENSE, 3);
    FileSaver::SaveLevelData(StatCategory::SWORD, 2);
    FileSaver::SaveLevelData(StatCategory::KELVO_FRUIT, 5);
    FileSaver::SaveExperience(60);
    PlayerParts p = MakePlayer({{7, 100}});
    EXPECT_EQ(p.level->current, 7);
    EXPECT_EQ(p.level->baseMeleeLevel, 4);
    EXPECT_EQ(p.level->baseDefenseLevel, 3);
    EXPECT_EQ(p.level->baseSwordLevel, 2);
    EXPECT_EQ(p.level->baseFruitLevel, 5);
    EXPECT_EQ(p.experience->current(), 60);
}

// A saved level above the cap, or experience past what the level table
// holds from there, is cut down with a line naming the key.
TEST_F(ProgressionTest, ASavedLevelOrExperiencePastTheTableIsCutDown) {
    FileSaver::SaveLevelData(StatCategory::BASE, 40);
    FileSaver::SaveExperience(1'000'000'000'000LL);
    PlayerParts p = MakePlayer({{2, 100}, {3, 300}}, 3);
    EXPECT_EQ(p.level->current, 3);
    // The level is cut to 3 first and the experience is then measured from there, so only level
    // 3's 300 counts and level 2's 100 does not.
    EXPECT_EQ(p.experience->current(), 300);
    EXPECT_TRUE(log.ContainsAt(eng::LogLevel::Error,
                               "Save key \"level_data_BASE\": 40 is above the top level; 3 is used"));
    EXPECT_TRUE(log.ContainsAt(eng::LogLevel::Error,
                               "Save key \"PlayerExpericence\": 1000000000000 is more than the level table "
                               "holds from level 3; 300 is used"));
}

TEST_F(ProgressionTest, ExperienceIsSavedAtMostEveryThirtySecondsAndInFullOnPauseAndQuit) {
    PlayerParts p = MakePlayer({{1, 1000}});
    Frame();
    p.experience->GetExperience(10);
    // The first gain is saved straight away, and this save starts the 30 s wait.
    EXPECT_EQ(FileLoader::LoadExperience(), 10);
    rt->RunFor(10.0, kFrame);
    p.experience->GetExperience(10);
    EXPECT_EQ(FileLoader::LoadExperience(), 10) << "within 30 s of the last save";
    p.experience->OnApplicationPause(true);
    EXPECT_EQ(FileLoader::LoadExperience(), 20);
    p.experience->GetExperience(5);
    EXPECT_EQ(FileLoader::LoadExperience(), 20);
    p.experience->OnApplicationQuit();
    EXPECT_EQ(FileLoader::LoadExperience(), 25);
    // 10 + 21 = 31 s have passed since the first save but only 21 s since the pause and quit
    // saves, so those two must not restart the wait.
    rt->RunFor(21.0, kFrame);
    p.experience->GetExperience(5);
    EXPECT_EQ(FileLoader::LoadExperience(), 30) << "the throttle has run out";
}

}  // namespace
