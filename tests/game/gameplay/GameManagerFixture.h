// A game manager as the gameplay root starts it: a fresh data folder, the
// settings, a network clock fetched at a fixed time and moved by hand, a
// recording analytics service that is ready, and the HUD, popups, banner
// regions and panels the manager talks to. `Start()` switches the root on.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Services.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/device/DeviceServices.h"
#include "engine/storage/StorageServices.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/gameplay/GameManager.h"
#include "game/services/FirebaseManager.h"
#include "game/services/WorldTimeAPI.h"
#include "support/DataFolderFixture.h"
#include "support/EngineFixture.h"

// SetUp leaves the scene built but switched off, so a test can still add data or change the
// manager's fields before it calls Start(). The raw pointers to scene objects own nothing and end
// with the runtime or with Restart().
class GameManagerTest : public EngineTest {
public:
    // The network clock starts at 12:00 and the device clock at 9:00 on the same day, so a test
    // can tell which of them a value came from.
    static inline const eng::DateTime kNoon{2026, 3, 5, 12, 0, 0};

    void SetUp() override {
        EngineTest::SetUp();
        // The runtime made by the base class is dropped and a new one is made below, after the
        // clocks, device info and analytics are set. That way nothing in the new runtime starts on
        // the earlier services.
        rt.reset();
        clock->Set(1000);
        eng::Services::SetClock(clock);
        eng::Services::SetDeviceClock(device);
        device->Set(eng::DateTime(2026, 3, 5, 9, 0, 0));
        info->refreshRate = {60, 1};
        eng::DeviceServices::SetInfo(info);
        analytics = std::make_shared<eng::RecordingAnalytics>();
        eng::DeviceServices::SetAnalytics(analytics);
        rt = std::make_unique<eng::Runtime>();
        // The new runtime knows nothing of the earlier one's asset folder, so it is set again
        // before assets are written and loaded.
        rt->SetAssetsDir(assets.string());
        UseFreshDataFolder(TempDir() / "data");
        WriteSettings("");
        WriteAsset(
            "Resources/LevelInfo.json",
            R"({"Items": [{"level": 1, "exp": 100, "mastery": 50}, {"level": 2, "exp": 101, "mastery": 60},
                                 {"level": 3, "exp": 300, "mastery": 70}]})");
        // This reads the engine's real-time clock, so it has to follow the creation of the
        // runtime.
        SetNetworkTime(kNoon);
        Orvik::Firebase::FirebaseManager::Instance();
        Frames(2);
        BuildScene();
    }
    void TearDown() override {
        // The runtime goes first, so objects being destroyed can still reach the services that are
        // unset after it.
        rt.reset();
        // These are static values that outlive the fixture; without the reset the next test would
        // inherit this one's network time.
        WorldTimeAPI::_currentDateTime = eng::DateTime();
        WorldTimeAPI::_baseRealtime = 0;
        eng::Services::SetClock(nullptr);
        eng::Services::SetDeviceClock(nullptr);
        eng::DeviceServices::SetInfo(nullptr);
        eng::DeviceServices::SetAnalytics(nullptr);
        eng::StorageServices::SetSaves(nullptr);
        eng::StorageServices::SetPrefs(nullptr);
        EngineTest::TearDown();
    }

    // The text goes between the braces as it is, so it must be a comma-separated run of JSON
    // members, quotes included. An empty string gives an empty object.
    void WriteSettings(const std::string& fields) {
        WriteAsset("Resources/GameSettings.json",
                   R"({"type": "Orvik.GameSettings", "fields": {)" + fields + "}}");
    }
    // The network clock reads `now` from here on, moving with the real clock.
    void SetNetworkTime(eng::DateTime now) {
        WorldTimeAPI::_currentDateTime = now;
        WorldTimeAPI::_baseRealtime = eng::Time::realtimeSinceStartup();
    }
    // Moves the network time too: 90 seconds after it was set to noon it reads about 12:01:30.
    void AdvanceRealSeconds(double seconds) { clock->Advance(seconds); }

    // With a null parent the new object simply stays without one.
    static eng::GameObject* Child(const std::string& name, eng::GameObject* parent) {
        eng::GameObject* go = eng::GameObject::Create(name);
        if (parent != nullptr) go->transform()->SetParent(parent->transform(), false);
        return go;
    }
    static eng::Label* LabelUnder(const std::string& name, eng::GameObject* parent) {
        eng::GameObject* go = Child(name, parent);
        // Called for its effect on the object, before the label is added; the result is not
        // needed.
        eng::RectTransform::Of(go);
        return go->AddComponent<eng::Label>();
    }
    // The name serves as both the asset path and the object's name. Tests recognise flying icons
    // by that name, so each template needs its own.
    eng::GameObject* IconTemplate(const std::string& name) {
        WriteAsset("Resources/" + name + ".json",
                   R"({"template": {"name": ")" + name + R"(", "components": [{"type": "Image"}]}})");
        return eng::Resources::Load<eng::GameObject>(name);
    }

    // The reference 1 in iconImg points to the Image with id 1 on the same object. The component
    // is returned, not the object, because that is the type the HUD's fields take.
    FlyItemReward* RewardIconTemplate(const std::string& name) {
        WriteAsset("Resources/" + name + ".json", R"({"template": {"name": ")" + name + R"(", "components": [
            {"type": "FlyItemReward", "fields": {"iconImg": {"ref": 1}}}, {"type": "Image", "id": 1}]}})");
        return eng::Resources::Load<eng::GameObject>(name)->GetComponent<FlyItemReward>();
    }

    // The gameplay root, inactive, with the manager and what it references.
    void BuildScene() {
        root = eng::GameObject::Create("Gameplay");
        // With the root off, the components below can receive their references one at a time;
        // Start() then switches them on with everything in place.
        root->SetActive(false);
        eng::GameObject* hudObject = Child("HUD", root);
        hud = hudObject->AddComponent<UIIngame>();
        hud->goldTxt = LabelUnder("Gold", hudObject);
        hud->gemTxt = LabelUnder("Gem", hudObject);
        hud->coinTxt = LabelUnder("Coin", hudObject);
        flyParent = Child("Fly", hudObject);
        hud->currencyContainer = flyParent->transform();
        hud->goldFlyTemplate = IconTemplate("GoldFly");
        hud->gemFlyTemplate = IconTemplate("GemFly");
        hud->coinFlyTemplate = IconTemplate("CoinFly");
        hud->itemFlyTemplate = RewardIconTemplate("ItemFly");
        hud->skinFlyTemplate = RewardIconTemplate("SkinFly");
        hud->inventoryBtn = eng::RectTransform::Of(Child("Inventory", hudObject));
        hud->jumpBtn = Child("Jump", hudObject)->AddComponent<eng::Button>();

        eng::GameObject* warning = Child("Warning", root);
        notice = warning->AddComponent<UIPopupNotification>();
        notice->content = Child("Content", warning)->transform();
        notice->messageTxt = LabelUnder("Message", warning);

        eng::GameObject* popupObject = Child("RewardPopup", root);
        popup = popupObject->AddComponent<UIRewardPopup>();
        eng::GameObject* viewObject = Child("View", popupObject);
        popup->view = viewObject->AddComponent<UIRewardView>();
        popup->view->rewardsContainer = Child("Slots", viewObject)->transform();
        // The slot's references cross object borders: 1 is the Image on the slot itself, while 2
        // and 3 sit on its children Icon and Amount.
        WriteAsset("Resources/RewardSlot.json",
                   R"({"template": {"name": "RewardSlot", "components": [
                         {"type": "RectTransform"},
                         {"type": "UIRewardSlot", "fields": {"bg": {"ref": 1}, "icon": {"ref": 2},
                                                             "amountTxt": {"ref": 3}}},
                         {"type": "Image", "id": 1}],
                       "children": [{"name": "Icon", "components": [{"type": "Image", "id": 2}]},
                                    {"name": "Amount", "components": [{"type": "Label", "id": 3}]}]}})");
        popup->view->slotTemplate =
            eng::Resources::Load<eng::GameObject>("RewardSlot")->GetComponent<UIRewardSlot>();
        popup->closeBtn = Child("Close", popupObject)->AddComponent<eng::Button>();

        eng::GameObject* banner = Child("Region", root);
        eng::RectTransform* region = eng::RectTransform::Of(banner);
        // The region stretches over its whole parent, so the y of its offsetMax shows the room
        // kept for the banner: 0 means none, a negative value means the top edge was pulled down.
        region->SetAnchors({0, 0}, {1, 1});
        container = banner->AddComponent<Container>();

        eng::GameObject* videoObject = Child("NoVideo", root);
        noVideo = videoObject->AddComponent<UIConfirmPopup>();
        noVideo->confirmBtn = Child("Yes", videoObject)->AddComponent<eng::Button>();
        noVideo->closeBtn = Child("Close", videoObject)->AddComponent<eng::Button>();

        eng::GameObject* gameObject = Child("GameManager", root);
        game = gameObject->AddComponent<GameManager>();
        game->ingamePanel = hud;
        game->popupNotification = notice;
        game->rewardPopup = popup;
        game->containers.emplace_back(container);
        game->noVideoPopup = noVideo;
        game->goldData = RewardData(RewardType::GOLD, "", nullptr);
        game->gemData = RewardData(RewardType::GEM, "", nullptr);
        // The listeners are attached before Start(), so events raised while the manager starts are
        // counted as well.
        game->onGoldChange.AddListener([this] { ++goldEvents; });
        game->onGemChange.AddListener([this] { ++gemEvents; });
        game->onCoinChange.AddListener([this] { ++coinEvents; });
        game->onFirstTimePlayGame.AddListener([this] { ++firstPlays; });
        game->onFirstTimeLoginInDay.AddListener([this] { ++newDays; });
        // These three are switched off on their own, so they stay hidden when the root is switched
        // on.
        warning->SetActive(false);
        popupObject->SetActive(false);
        videoObject->SetActive(false);
    }
    void Start() {
        root->SetActive(true);
        Frame();
    }
    // A new launch on the same data folder: the old manager is gone, a new one starts.
    void Restart() {
        // Objects outside the root, such as a test's database, stay alive. Pointers a test copied
        // from the old scene are dead after this, while the fixture's own are replaced by
        // BuildScene(). Fields a test set on the old manager are not carried over to the new one.
        eng::DestroyImmediate(root);
        Frame();
        // Zeroed after the old manager is gone and before the new one exists, so the counts belong
        // to the new launch alone.
        goldEvents = gemEvents = coinEvents = firstPlays = newDays = 0;
        BuildScene();
        Start();
    }

    std::vector<eng::AnalyticsEvent> Earned() const {
        std::vector<eng::AnalyticsEvent> out;
        for (const eng::AnalyticsEvent& e : analytics->Events())
            if (e.name == "earn_virtual_currency") out.push_back(e);
        return out;
    }
    static std::string Param(const eng::AnalyticsEvent& e, const std::string& name) {
        for (const eng::AnalyticsParameter& p : e.parameters)
            if (p.name == name) return std::get<std::string>(p.value);
        return "<none>";
    }

    std::shared_ptr<eng::ManualClock> clock = std::make_shared<eng::ManualClock>();
    std::shared_ptr<eng::FixedDeviceClock> device =
        std::make_shared<eng::FixedDeviceClock>(eng::DateTime(2026, 3, 5, 9, 0, 0));
    std::shared_ptr<eng::FixedDeviceInfo> info = std::make_shared<eng::FixedDeviceInfo>();
    std::shared_ptr<eng::RecordingAnalytics> analytics;
    eng::GameObject* root = nullptr;
    eng::GameObject* flyParent = nullptr;
    GameManager* game = nullptr;
    UIIngame* hud = nullptr;
    UIPopupNotification* notice = nullptr;
    UIRewardPopup* popup = nullptr;
    Container* container = nullptr;
    UIConfirmPopup* noVideo = nullptr;
    int goldEvents = 0, gemEvents = 0, coinEvents = 0, firstPlays = 0, newDays = 0;
};
