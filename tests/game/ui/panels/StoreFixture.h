// The store over a started game manager: a player with an inventory, a
// game database whose gacha pool holds one common, one uncommon and one
// rare item (and the two scripted lists, empty until a test fills them),
// the two chests with their rarity popups and free buttons, one free gem
// pack, a free gold pack and a gold pack for gems with their free buttons,
// the opening popup with two skeleton chests, English texts, a rewarded-ad
// double and an event logger whose retention day is 3.
#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Resources.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/ScrollRect.h"
#include "game/gameplay/GameDatabase.h"
#include "game/items/Inventory.h"
#include "game/services/LanguageManager.h"
#include "game/services/NotificationManager.h"
#include "game/ui/hud/StoreButton.h"
#include "game/ui/panels/FreeChessButton.h"
#include "game/ui/panels/FreeGemButton.h"
#include "game/ui/panels/FreeGoldButton.h"
#include "game/ui/panels/RewardPanelsFixture.h"
#include "game/ui/panels/UIStore.h"
#include "game/ui/popups/UIOpenChest.h"
#include "game/ui/popups/UISettingPopup.h"
#include "game/world/Map.h"

// Sets up a complete store on top of the reward fixture and gives tests the means to start it,
// move its clock and read it. SetUp writes JSON assets into the data folder and loads them back as
// texts, items and a player template, then wires the store tree under root and the reminders
// beside it. A test usually continues with StartWithStore, changes the time through At or Advance,
// and reads the widgets through the raw pointers kept here. RelaunchStore destroys root and builds
// the store again, while the database, the texts and the reminders live outside root and are not
// rebuilt.
class StoreTest : public RewardPanelsTest {
public:
    // The values are matched to the members of ChessData by position, so a change in the order of
    // that struct has to be followed here.
    static inline const ChessData kWooden{3, 60, Currency::GEM, 20, 100, 0, 0, 0};
    static inline const ChessData kGolden{1, 480, Currency::GEM, 80, 0, 100, 0, 0};

    void SetUp() override {
        // Comes first because the steps below hang their objects under root and set fields on
        // game.
        RewardPanelsTest::SetUp();
        WriteTexts();
        MakeDatabase();
        MakePlayer();
        BuildStore();
        BuildReminders();
    }

    void WriteTexts() {
        // The font is written before the language data that names it. The reference leaves out the
        // .json ending, as the load paths in this fixture do.
        WriteAsset("Resources/Fonts/NotoSans.json", R"({"type": "Font", "fields": {"family": "Noto Sans"}})");
        WriteAsset("Resources/LanguageData.json", R"({"type": "LanguageData", "fields": {"vesion": "1",
            "countryLanguages": {"en": {"countryFont": {"asset": "Resources/Fonts/NotoSans"},
              "countryTmps": {"free": "Free", "max": "Max", "free_in": "Free in", "reach_limited": "Daily limit reached!",
                              "noti_free_gem": "Next free gems in", "noti_free_gold": "Next free gold in",
                              "not_enough_gem": "Not enough gems!"}}}}})");
        auto* settings = eng::GameObject::Create("UISettingPopup")->AddComponent<UISettingPopup>();
        settings->languageDropdown =
            eng::GameObject::Create("LanguageDropdown")->AddComponent<eng::Dropdown>();
        eng::GameObject::Create("LanguageManager")->AddComponent<LanguageManager>()->uiSetting = settings;
    }

    // Writes an item asset and loads it at once. The file name and itemName are the same text, so
    // Shark Saw is written to Resources/Items/Shark Saw.json and loaded as Items/Shark Saw. The
    // name goes into the JSON unescaped and must therefore hold no quotes or backslashes.
    ItemData* MakeItem(const std::string& name, const char* rarity, const char* itemType = "SWORD") {
        WriteAsset("Resources/Items/" + name + ".json",
                   std::string(R"({"type": "WeaponData", "fields": {"itemName": ")") + name +
                       R"(", "itemType": ")" + itemType + R"(", "rarity": ")" + rarity + R"("}})");
        return eng::Resources::Load<ItemData>("Items/" + name);
    }

    void MakeDatabase() {
        combat = MakeItem("Combat", "COMMON", "FIGHTING");
        common = MakeItem("Cutlass", "COMMON");
        uncommon = MakeItem("Jitte", "UNCOMMON");
        rare = MakeItem("Katana", "RARE");
        legendary = MakeItem("Shark Saw", "LEGENDARY");
        WriteAsset("Resources/Skins/default.json",
                   R"({"type": "SkinData", "fields": {"skinName": "default"}})");
        eng::GameObject* dbObject = eng::GameObject::Create("Database");
        // Inactive until its lists are filled, and switched on as the last step of the method.
        dbObject->SetActive(false);
        database = dbObject->AddComponent<GameDatabase>();
        for (ItemData* item : {combat, common, uncommon, rare, legendary})
            database->itemsData.emplace_back(item);
        // Combat is common too but stays out of this pool along with the legendary, so a common
        // draw has one candidate, Cutlass. Tests can then name the item they expect.
        for (ItemData* item : {common, uncommon, rare}) database->gachaItems.emplace_back(item);
        database->skinsData.emplace_back(eng::Resources::Load<SkinData>("Skins/default"));
        // Taken after the item list is complete. The database keeps the address of drops, which is
        // why drops is a member and not a local.
        drops.data = database->itemsData;
        database->monsterItems = &drops;
        dbObject->SetActive(true);
    }

    void MakePlayer() {
        eng::GameObject* island = eng::GameObject::Create("Island");
        Map* map = island->AddComponent<Map>();
        map->respawnTransfrom = Child("Respawn", island)->transform();
        // The refs link the Player's fields to components by id: input to 2, inventory to 3 and
        // level to 4. PlayerSkin needs no id because nothing refers to it.
        WriteAsset("Resources/Player.json", R"({"template": {"name": "Player", "components": [
            {"type": "Player", "id": 1, "fields": {"input": {"ref": 2}, "inventory": {"ref": 3}, "level": {"ref": 4}}},
            {"type": "PlayerInput", "id": 2}, {"type": "Inventory", "id": 3}, {"type": "PlayerSkin"},
            {"type": "PlayerLevel", "id": 4}]}})");
        game->playerTemplate = eng::Resources::Load<eng::GameObject>("Player");
    }

    UIChess* MakeChest(const std::string& name, ChessType type, const ChessData& settings,
                       eng::GameObject* page) {
        eng::GameObject* chestObject = Child(name, page);
        UIChess* chest = chestObject->AddComponent<UIChess>();
        chest->type = type;
        chest->data = settings;
        chest->freeBtn = Child("Free", chestObject)->AddComponent<eng::Button>();
        chest->gemBtn = Child("Gem", chestObject)->AddComponent<eng::Button>();
        chest->detailBtn = Child("Detail", chestObject)->AddComponent<eng::Button>();
        chest->priceGemTxt = LabelUnder("Price", chestObject);
        chest->maxFreeInDay = LabelUnder("Max", chestObject);
        chest->nextFreeTimeTxt = LabelUnder("FreeIn", chestObject);
        eng::GameObject* detailObject = Child("Odds", chestObject);
        // The odds popup starts closed, so a test can tell whether the detail button opened it.
        detailObject->SetActive(false);
        UIChessDetail* detail = detailObject->AddComponent<UIChessDetail>();
        detail->commonProbTxt = LabelUnder("Common", detailObject);
        detail->uncommonProbTxt = LabelUnder("Uncommon", detailObject);
        detail->rareProbTxt = LabelUnder("Rare", detailObject);
        detail->legendaryProbTxt = LabelUnder("Legendary", detailObject);
        chest->chessDetailPopup = detail;
        // Sits on the free button's own object and shares that button with the chest, so one click
        // reaches both; the badge hangs below the same object.
        FreeChessButton* free = chest->freeBtn->gameObject()->AddComponent<FreeChessButton>();
        free->notifyIcon = Child("Badge", chest->freeBtn->gameObject());
        free->button = chest->freeBtn;
        free->chess = chest;
        return chest;
    }

    // Fits both pack types because they share the names of the button, price and limit fields. The
    // amount label is named differently in each, so the caller adds it.
    template <class Pack>
    Pack* MakePack(const std::string& name, eng::GameObject* page) {
        eng::GameObject* packObject = Child(name, page);
        Pack* pack = packObject->AddComponent<Pack>();
        pack->button = packObject->AddComponent<eng::Button>();
        pack->priceTxt = LabelUnder("Price", packObject);
        pack->maxClaimInDayTxt = LabelUnder("Max", packObject);
        return pack;
    }

    void BuildStore() {
        storeData.woodenChess = kWooden;
        storeData.goldenChess = kGolden;
        storeData.gemPacks = {{10, Currency::ADS, 3, 30}};
        // Both lists go by position: the first entry belongs to the free pack and the second to
        // the pack sold for gems, in the same order as store->goldPacks below.
        storeData.goldPacks = {{0.5f, Currency::ADS, 0, 3, 30}, {1.5f, Currency::GEM, 20, 0, 0}};
        eng::GameObject* storeObject = Child("Store", root);
        // Unlike the database object, the store is still inactive when building ends;
        // StartWithStore opens it through Show.
        storeObject->SetActive(false);
        store = storeObject->AddComponent<UIStore>();
        store->storeData = &storeData;
        store->frame = Child("Frame", storeObject)->transform();
        store->closeBtn = Child("Close", storeObject)->AddComponent<eng::Button>();
        eng::GameObject* page = Child("Content", store->frame->gameObject());
        store->content = eng::RectTransform::Of(page);
        store->scrollRect = store->frame->gameObject()->AddComponent<eng::ScrollRect>();
        // The page with the chests and packs is what scrolls, and it is a child of the frame that
        // carries the scroll rect.
        store->scrollRect->content = store->content;
        wooden = MakeChest("Wooden", ChessType::WOODEN, kWooden, page);
        golden = MakeChest("Golden", ChessType::GOLDEN, kGolden, page);
        store->woodenChess = wooden;
        store->goldenChess = golden;

        gemPack = MakePack<UIGemPack>("GemPack", page);
        gemPack->gemAmountTxt = LabelUnder("Amount", gemPack->gameObject());
        freeGold = MakePack<UIGoldPack>("FreeGold", page);
        freeGold->goldAmountTxt = LabelUnder("Amount", freeGold->gameObject());
        boughtGold = MakePack<UIGoldPack>("BoughtGold", page);
        boughtGold->goldAmountTxt = LabelUnder("Amount", boughtGold->gameObject());
        store->gemPacks = {gemPack};
        store->goldPacks = {freeGold, boughtGold};
        gemButton = Child("GemFree", gemPack->gameObject())->AddComponent<FreeGemButton>();
        gemButton->notifyIcon = Child("Badge", gemButton->gameObject());
        gemButton->nextClaimTimeTxt = LabelUnder("Countdown", gemButton->gameObject());
        // The button is a child of its pack and also points back to it, so the two must be wired
        // as a pair; the gold button below follows the same pattern.
        gemButton->gemPack = gemPack;
        goldButton = Child("GoldFree", freeGold->gameObject())->AddComponent<FreeGoldButton>();
        goldButton->notifyIcon = Child("Badge", goldButton->gameObject());
        goldButton->nextClaimTimeTxt = LabelUnder("Countdown", goldButton->gameObject());
        goldButton->goldPack = freeGold;
        game->storePanel = storeObject;
        // Captures the fixture and reads store when the event fires, so the call goes to the store
        // of that moment and is skipped when there is none.
        game->onFirstTimeLoginInDay.AddListener([this] {
            if (UIStore* s = store) s->OnFirstTimeLoginInDay();
        });

        eng::GameObject* hudButton = Child("StoreButton", root);
        storeButton = hudButton->AddComponent<StoreButton>();
        storeButton->notifyIcon = Child("Badge", hudButton);
        storeButton->button = hudButton->AddComponent<eng::Button>();
        storeButton->storePanel = store;

        treasure = Child("Treasure", root);
        treasure->SetActive(false);
        game->treasurePanel = treasure;
        BuildOpeningPopup();
    }

    void BuildReminders() {
        // One entry serves all four lists. With a single text in each, the wording of a reminder
        // cannot vary between runs.
        const std::string one = R"([{"titleLanguageIndex": "free", "textLanguageIndex": "free"}])";
        WriteAsset("Resources/Reminders.json", R"({"type": "OfflineNotificationData", "fields": {
            "woodenChessNotificationData": )" + one +
                                                   R"(, "goldenChessNotificationData": )" + one +
                                                   R"(, "freeGemNotificationData": )" + one +
                                                   R"(, "freeGoldNotificationData": )" + one + "}}");
        eng::GameObject* noticesObject = eng::GameObject::Create("Notices");
        noticesObject->SetActive(false);
        auto* notices = noticesObject->AddComponent<NotificationManager>();
        // The data is assigned while the object is still inactive, so the manager has its texts
        // before it is switched on.
        notices->data = eng::Resources::Load<OfflineNotificationData>("Reminders");
        noticesObject->SetActive(true);
    }
    // The device times of the reminders scheduled now.
    static std::vector<eng::DateTime> Reminders() {
        // Keeps the order in which the service lists them; nothing sorts the times here.
        std::vector<eng::DateTime> out;
        for (const eng::ScheduledNotification& s : eng::DeviceServices::Notifications().Scheduled())
            out.push_back(s.notification.fireTime);
        return out;
    }

    void BuildOpeningPopup() {
        // A box with a lid as its child bone. The close animation holds the lid at 0 for 0.1 s,
        // and open turns it from 0 to 70 in 0.5 s, so a test that waits for the opening must allow
        // at least that.
        WriteAsset("Resources/ui/Chest.json", R"({"type": "SkeletonData", "fields": {
            "bones": [{"name": "box", "size": [100, 60]},
                      {"name": "lid", "parent": "box", "position": [0, 30], "pivot": [0.5, 0], "size": [100, 40]}],
            "animations": [
              {"name": "close", "timelines": [{"bone": "lid", "property": "rotation",
                                               "keys": [{"time": 0, "value": [0]}, {"time": 0.1, "value": [0]}]}]},
              {"name": "open", "timelines": [{"bone": "lid", "property": "rotation",
                                              "keys": [{"time": 0, "value": [0]}, {"time": 0.5, "value": [70]}]}]}]}})");
        eng::GameObject* popupObject = Child("OpenChest", root);
        popupObject->SetActive(false);
        opening = popupObject->AddComponent<UIOpenChest>();
        opening->frame = Child("Frame", popupObject)->transform();
        // Loops over the addresses of the two fields, so the assignment at the end of the body
        // writes each player back into the popup. The same address also picks the object's name.
        for (auto* chest : {&opening->woodenChess, &opening->goldenChess}) {
            eng::GameObject* chestObject =
                Child(chest == &opening->woodenChess ? "Wooden" : "Golden", opening->frame->gameObject());
            eng::RectTransform::Of(chestObject)->SetAnchoredPosition({0, -40});
            eng::SkeletonPlayer* player = chestObject->AddComponent<eng::SkeletonPlayer>();
            player->skeletonData = eng::Resources::Load<eng::SkeletonData>("ui/Chest");
            *chest = player;
        }
        // Four of each effect, as many as there are rarities among the items above, so indexes 0
        // to 3 all have an object.
        for (int r = 0; r < 4; ++r) {
            const std::string n = std::to_string(r);
            opening->openEffect.emplace_back(Child("Open" + n, opening->frame->gameObject()));
            opening->lightEffect.emplace_back(Child("Light" + n, opening->frame->gameObject()));
            opening->glowEffect.emplace_back(Child("Glow" + n, opening->frame->gameObject()));
        }
        eng::GameObject* logo = Child("Logo", opening->frame->gameObject());
        // The result is dropped; the call is there to give the logo a rect transform before the
        // image is added.
        eng::RectTransform::Of(logo);
        opening->rarityLogoImg = logo->AddComponent<eng::Image>();
        eng::GameObject* target = Child("Target", opening->frame->gameObject());
        opening->itemMoveTarget = eng::RectTransform::Of(target);
        // The chests stand at -40 along y and the target at 120, so an item that moves from one to
        // the other covers 160.
        opening->itemMoveTarget->SetAnchoredPosition({0, 120});
        eng::GameObject* cardObject = Child("Card", opening->frame->gameObject());
        UIChessReward* card = cardObject->AddComponent<UIChessReward>();
        eng::GameObject* cardFrame = Child("FrameRarity", cardObject);
        eng::RectTransform::Of(cardFrame);
        card->frameRarity = cardFrame->AddComponent<eng::Image>();
        card->itemNameTxt = LabelUnder("Name", cardFrame);
        opening->reward = card;
        opening->closeBtn = Child("Close", opening->frame->gameObject())->AddComponent<eng::Button>();
        // The popup is handed to the game while still inactive, so seeing it active later means
        // that something opened it.
        game->openChessPopup = popupObject;
    }

    // A new launch on the same data folder, the store shown.
    void RelaunchStore() {
        // The frame after the destruction lets the old scene finish before BuildScene makes the
        // next. Pointers that a test copied from the old store are invalid from here on.
        eng::DestroyImmediate(root);
        Frame();
        BuildScene();
        // Set again because MakePlayer is not run a second time; the asset it wrote is still in
        // the data folder.
        game->playerTemplate = eng::Resources::Load<eng::GameObject>("Player");
        BuildStore();
        // Adds no gems, so the wallet shows what the new launch itself finds.
        StartWithStore();
    }

    // Starts the game with `gems` in the wallet and the store shown.
    void StartWithStore(int32_t gems = 0) {
        Start();
        // Runs after the start and before the store is shown. The gems are added to whatever the
        // wallet already holds, so the total equals the argument only when it was empty.
        if (gems > 0) game->AddGem(gems, false);
        store->Show(0, false);
        Frames(30);  // past the opening
    }

    std::vector<std::string> Owned() const {
        std::vector<std::string> names;
        const Player* player = game->player.Get();
        // A missing player or inventory gives an empty list, just like an empty inventory, so a
        // test that expects nothing cannot tell the two apart.
        if (player == nullptr || !player->inventory) return names;
        for (const auto& slot : player->inventory->slots) names.push_back(slot->item->data->itemName);
        return names;
    }
    // At least `s` seconds of game time, in whole frames.
    void Seconds(float s) { Frames(static_cast<int>(std::ceil(s / kFrame))); }
    // The game at another moment of the network clock.
    void At(eng::DateTime now) { SetNetworkTime(now); }
    // An unset label yields a marker text, so a comparison fails with a readable value instead of
    // dereferencing null.
    static std::string Text(const eng::Ref<eng::Label>& label) { return label ? label->text() : "<none>"; }

    // Held by value because the database and the store keep the addresses of these two; members
    // outlive TearDown, so the addresses stay good until then.
    PoolItemData drops;
    StoreData storeData;
    GameDatabase* database = nullptr;
    ItemData *combat = nullptr, *common = nullptr, *uncommon = nullptr, *rare = nullptr, *legendary = nullptr;
    // Plain pointers that own nothing. BuildStore assigns the ones into the store tree, so a
    // relaunch replaces them, while the item pointers above keep their values.
    UIStore* store = nullptr;
    UIChess *wooden = nullptr, *golden = nullptr;
    UIGemPack* gemPack = nullptr;
    UIGoldPack *freeGold = nullptr, *boughtGold = nullptr;
    FreeGemButton* gemButton = nullptr;
    FreeGoldButton* goldButton = nullptr;
    StoreButton* storeButton = nullptr;
    UIOpenChest* opening = nullptr;
    eng::GameObject* treasure = nullptr;
};
