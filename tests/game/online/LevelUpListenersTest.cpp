// What listens to the player's level-ups beside the HUD: the analytics event
// "level_up" and the rating prompt's trigger.
#include <gtest/gtest.h>

#include "engine/device/DeviceServices.h"
#include "game/entities/FighterFixture.h"
#include "game/online/IARManager.h"
#include "game/online/LogFirebaseManager.h"
#include "game/persistence/FileLoader.h"
#include "game/services/FirebaseManager.h"
#include "support/DataFolderFixture.h"

namespace {

// A fighter scene with a recording analytics service in place of a real one, and a data folder of
// its own so that a rating saved by one test is not met by another.
class LevelUpListenersTest : public FighterTest {
public:
    void SetUp() override {
        FighterTest::SetUp();
        UseFreshDataFolder(TempDir() / "data");
        sent = std::make_shared<eng::RecordingAnalytics>();
        eng::DeviceServices::SetAnalytics(sent);
        Orvik::Firebase::FirebaseManager::Instance()->isInitialized = true;
    }
    void TearDown() override {
        // The runtime goes first, so its objects are gone before the services they may use are
        // taken away.
        rt.reset();
        eng::DeviceServices::SetAnalytics(nullptr);
        eng::StorageServices::SetSaves(nullptr);
        eng::StorageServices::SetPrefs(nullptr);
        FighterTest::TearDown();
    }
    // Counts the live popups whose name starts with "RatePopup", leaving out the inactive panel
    // they are made from.
    int Popups() const {
        int n = 0;
        for (const auto& go : rt->objects)
            if (go && !go->IsDestroyed() && !go->IsTemplate() && go->name().rfind("RatePopup", 0) == 0 &&
                go.get() != popup)
                ++n;
        return n;
    }
    std::shared_ptr<eng::RecordingAnalytics> sent;
    eng::GameObject* popup = nullptr;
};

TEST_F(LevelUpListenersTest, EachLevelUpIsLoggedWithTheNewLevelAndThePromptOpensEveryFiveLevels) {
    eng::GameObject::Create("Logger")->AddComponent<LogFirebaseManager>();
    popup = eng::GameObject::Create("RatePopup");
    popup->SetActive(false);
    auto* rating = eng::GameObject::Create("Rating")->AddComponent<IARManager>();
    rating->iarPanel = popup;
    Parts p = Make<Player>("Hero");
    Frames(2);
    std::vector<int> shownAt;
    for (int i = 0; i < 14; ++i) {
        // Opened popups stay, so a rise in the count marks a new one. No frame runs in between:
        // the prompt has to open within LevelUp itself.
        const int before = Popups();
        p.level->LevelUp();
        if (Popups() > before) shownAt.push_back(p.level->current);
    }
    // The hero starts at level 1, so 14 level-ups reach 15.
    EXPECT_EQ(shownAt, (std::vector<int>{5, 10, 15}));
    const auto events = sent->Events();
    ASSERT_EQ(events.size(), 14u);
    EXPECT_EQ(events[0].name, "level_up");
    ASSERT_EQ(events[0].parameters.size(), 1u);
    EXPECT_EQ(events[0].parameters[0].name, "level");
    EXPECT_EQ(std::get<std::string>(events[0].parameters[0].value), "2");
    EXPECT_EQ(std::get<std::string>(events[13].parameters[0].value), "15");

    rating->RateAppDone();
    EXPECT_TRUE(FileLoader::LoadIARData().isRating);
    // These go from 15 to 20, where the prompt would be due again.
    for (int i = 0; i < 5; ++i) p.level->LevelUp();
    EXPECT_EQ(Popups(), 3) << "a player who rated is not asked again";
}

TEST(IARManagerLevels, FirstLevelThenEveryLoop) {
    struct Case {
        int level, first, loop;
        bool shows;
    };
    // A loop of 0 shows at the first level only. A negative loop counts by its size: 8 is 3 past
    // 5, so -3 shows.
    const Case cases[] = {{5, 5, 5, true},   {4, 5, 5, false}, {9, 5, 5, false}, {10, 5, 5, true},
                          {10, 5, 0, false}, {5, 5, 0, true},  {8, 5, -3, true}};
    for (const Case& c : cases)
        EXPECT_EQ(IARManager::ShowsAt(c.level, c.first, c.loop), c.shows)
            << c.level << " from " << c.first << " every " << c.loop;
}

}  // namespace
