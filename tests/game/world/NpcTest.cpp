// The island characters on a flat island: who puts them in range, their
// labels in the current language, the three ways to interact with
// `onInteract` first, the shop keeper opening and closing the item shop, the
// quest giver filling the quest-giver panel, and Brenn's chat. The shipped
// language pack and quests are used.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Resources.h"
#include "engine/device/DeviceServices.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/gameplay/GameManager.h"
#include "game/persistence/FileSaver.h"
#include "game/player/PlayerFixture.h"
#include "game/player/PlayerInteraction.h"
#include "game/services/LanguageManager.h"
#include "game/ui/hud/InteractPad.h"
#include "game/ui/panels/UINpcQuest.h"
#include "game/ui/panels/UIShop.h"
#include "game/ui/popups/UIChatPopup.h"
#include "game/world/NpcChat.h"
#include "game/world/NpcQuest.h"
#include "game/world/NpcTriggerQuest.h"
#include "game/world/quests/PlayerQuest.h"
#include "game/world/quests/QuestTrackerFixture.h"

namespace {

// The fixture builds the three panels an island character can open, together with the language
// manager that supplies the labels. The panels are reached through GameManager::Instance, as each
// Make method stores its root there. A test then places characters with Character, Giver or
// Keeper, makes a hero, and moves that hero with Walk to enter or leave a range.
class NpcTest : public PlayerTest {
public:
    void SetUp() override {
        PlayerTest::SetUp();
        QuestUI::questUI = nullptr;
        eng::DeviceServices::SetInfo(std::make_shared<eng::FixedDeviceInfo>());
        // The English choice is on disk before the language manager exists, so the labels do not
        // depend on the device or on an earlier test.
        LanguageSaveData english{"en", 0, true};
        FileSaver::SaveLanguageData(&english);
        auto* settings = eng::GameObject::Create("UISettingPopup")->AddComponent<UISettingPopup>();
        dropdown = eng::GameObject::Create("LanguageDropdown")->AddComponent<eng::Dropdown>();
        settings->languageDropdown = dropdown;
        language = eng::GameObject::Create("LanguageManager")->AddComponent<LanguageManager>();
        language->uiSetting = settings;

        // The game manager holds the panels; it never starts here.
        eng::GameObject* managerGo = eng::GameObject::Create("GameManager");
        // The object is switched off before the component is added, so the manager does not run
        // its own start-up. That is why Instance is assigned by hand on the next line.
        managerGo->SetActive(false);
        GameManager::Instance = managerGo->AddComponent<GameManager>();
        // The panels come after Instance is set, because each of these methods writes its root
        // object into it.
        MakeShop();
        MakeQuestPanel();
        MakeChat();
        Frame();
    }
    void TearDown() override {
        // Static pointers outlive a test, so they are cleared before the objects they point to go
        // away with the base fixture.
        QuestUI::questUI = nullptr;
        GameManager::Instance = nullptr;
        PlayerTest::TearDown();
        eng::DeviceServices::SetInfo(nullptr);
    }

    static eng::GameObject* Under(eng::GameObject* parent, const std::string& name) {
        eng::GameObject* go = Child(parent, name);
        // The returned rect transform is not used; the call is made for its effect on the new
        // child, which is to take part in the UI layout.
        eng::RectTransform::Of(go);
        return go;
    }
    static eng::Button* ButtonUnder(eng::GameObject* parent, const std::string& name) {
        return Under(parent, name)->AddComponent<eng::Button>();
    }
    static eng::Label* LabelUnder(eng::GameObject* parent, const std::string& name) {
        return Under(parent, name)->AddComponent<eng::Label>();
    }

    void MakeShop() {
        eng::GameObject* root = eng::GameObject::Create("ShopPanel");
        // The root stays off while the parts are assigned, so the shop does not wake with an empty
        // frame or close button.
        root->SetActive(false);
        shop = root->AddComponent<UIShop>();
        shop->frame = Under(root, "Frame")->transform();
        shop->closeBtn = ButtonUnder(root, "Close");
        // Counts the closes the shop reports, which lets a test tell a real close from a call that
        // did nothing.
        shop->closePopupEvent = [this] { ++shopCloses; };
        GameManager::Instance->shopPanel = root;
    }
    void MakeQuestPanel() {
        // Active, as in the scene, once its parts are set: it joins its buttons when enabled.
        eng::GameObject* root = eng::GameObject::Create("NpcQuestPanel");
        root->SetActive(false);
        panel = root->AddComponent<UINpcQuest>();
        eng::GameObject* body = Under(root, "Panel");
        // The body starts at scale zero, so nothing of the panel shows before its first opening.
        body->transform()->SetLocalScale(glm::vec3(0));
        panel->questPanel = body->transform();
        panel->closeBtn = ButtonUnder(body, "Close");
        panel->questParent = Under(body, "Quests")->transform();
        eng::GameObject* entryGo = Under(body, "Entry");
        // This entry is only the pattern for the listed ones. It stays off and sits beside the
        // Quests object rather than under it, so it does not add to the child count of
        // questParent.
        entryGo->SetActive(false);
        auto* entry = entryGo->AddComponent<UIQuestEntry>();
        entry->onClickButton = entryGo->AddComponent<eng::Button>();
        entry->bgImg = entryGo->AddComponent<eng::Image>();
        entry->questNameTmp = LabelUnder(entryGo, "Name");
        entry->selectImg = selected.get();
        entry->unSelectImg = unselected.get();
        eng::GameObject* lock = Under(entryGo, "Lock");
        lock->SetActive(false);
        entry->lockImg = lock;
        panel->questEntryTemplate = entry;
        panel->descriptionTmp = LabelUnder(body, "Description");
        panel->levelRequireTmp = LabelUnder(body, "Level");
        panel->rewardGoldTmp = LabelUnder(body, "Gold");
        panel->rewardExpTmp = LabelUnder(body, "Exp");
        panel->acceptBtn = ButtonUnder(body, "Accept");
        panel->abandonQuest = ButtonUnder(body, "Abandon");
        panel->activeQuest = Under(body, "ActiveQuest")->transform();
        GameManager::Instance->npcQuestPanel = root;
        root->SetActive(true);
    }
    void MakeChat() {
        eng::GameObject* root = eng::GameObject::Create("ChatPopup");
        // The popup starts switched off, so an active root later in a test means that a chat was
        // opened.
        root->SetActive(false);
        chat = root->AddComponent<UIChatPopup>();
        chat->frame = Under(root, "Frame")->transform();
        chat->contentTxt = LabelUnder(root, "Content");
        chat->nameTxt = LabelUnder(root, "Name");
        chat->nextBtn = ButtonUnder(root, "Next");
        chat->otherNextBtn = ButtonUnder(root, "OtherNext");
        chat->closeBtn = ButtonUnder(root, "Close");
        GameManager::Instance->chatPopup = root;
    }

    // A character of kind T as the island generator makes it: on the
    // interact layer, its trigger sphere, its plate button and label.
    template <class T>
    T* Character(const std::string& name, glm::vec3 at, float range = 4) {
        eng::GameObject* go = eng::GameObject::Create(name);
        // The character is off until its sphere, button and label are assigned; switched on
        // earlier, it could start without them.
        go->SetActive(false);
        // PlayerInteraction looks for characters on this layer, so a character on another layer
        // would not answer a tap in the world.
        go->SetLayer(eng::LayerMask::NameToLayer("Interact"));
        go->transform()->SetPosition(at);
        auto* sphere = go->AddComponent<eng::SphereCollider>();
        sphere->SetIsTrigger(true);
        // The centre is one unit above the feet. The taps in the tests aim at the position plus
        // (0, 1, 0), which is this point.
        sphere->SetCenter({0, 1, 0});
        T* npc = go->AddComponent<T>();
        // Only the range is given here and no sphere radius is set; the character applies the
        // range to its sphere itself, as the last test of the file checks.
        npc->interactRange = range;
        npc->collier = sphere;
        eng::Button* plate = ButtonUnder(go, "Plate");
        plate->SetInteractable(false);
        npc->interactBtn = plate;
        npc->text = LabelUnder(go, "Text");
        go->SetActive(true);
        return npc;
    }
    NpcQuest* Giver(glm::vec3 at = {10, 0, 0}) {
        auto* giver = Character<NpcQuest>("NpcQuest", at);
        // The name is set after Character has switched the object on, but before a frame has run.
        // Tests that read the label therefore step some frames first.
        giver->transNpcName = LanguageantIndex::quest;
        giver->questData = eng::Resources::Load<NpcQuestData>("NpcQuestData");
        giver->npcQuestId = 1;
        return giver;
    }
    NpcShop* Keeper(glm::vec3 at = {-10, 0, 0}) {
        auto* keeper = Character<NpcShop>("NpcShop", at);
        keeper->transNpcName = LanguageantIndex::shop;
        // The keeper sells one item, which is the count a test expects in the shop after the
        // keeper opens it.
        keeper->shopData = {eng::Resources::Load<ItemData>("ItemData/Sword/Cutlass")};
        return keeper;
    }
    // The hero with its quest state, at a level, and the HUD's tracker.
    Hero Quester(int level) {
        // The tracker comes before the quest state, so it is there to show the right view when
        // that state first loads.
        tracker = QuestTracker::Make();
        Hero h = MakeHero();
        // The level is set before the quest part is initialised, since it decides which quests are
        // locked and which one is recommended.
        h.parts.level->current = level;
        quest = h.player->gameObject()->AddComponent<PlayerQuest>();
        quest->player = h.player;
        quest->npcQuestData = eng::Resources::Load<NpcQuestData>("NpcQuestData");
        // The links go both ways: the quest part reads the player, and others reach the quest part
        // through the player.
        h.player->quest = quest;
        quest->InitComponent(true);
        Frames(10);  // past the quest state's first load
        return h;
    }
    // The hero is placed at the spot at once instead of walking there. The three frames let
    // physics report the sphere entered or left and let the character redraw its label.
    void Walk(Hero& h, glm::vec3 to) {
        h.player->transform()->SetPosition(to);
        Frames(3);
    }
    void SwitchLanguage(int index) {
        // The value changes silently and the handler is then called by hand, so one switch is
        // handled once.
        dropdown->SetValueWithoutNotify(index);
        language->OnChangeLanguage();
    }
    // This is the raw text with its colour tags; parsedText gives what the player reads.
    static std::string Text(const Npc* npc) { return npc->text->text(); }
    static bool Answers(const Npc* npc) { return npc->interactBtn->interactable(); }
    // The states are read from the panel's own list and not from the scene, in the form
    // "defeat_5_bandits:Pending". The order is that of the panel.
    std::vector<std::string> Listed() const {
        std::vector<std::string> out;
        for (const auto& [quest, on] : panel->quests)
            out.push_back(quest->AssetName() + ":" + std::string(eng::EnumName(on.state)));
        return out;
    }
    static bool Shown(const eng::Ref<eng::Button>& b) { return b->gameObject()->activeSelf(); }
    bool Marked() const { return panel->activeQuest->gameObject()->activeSelf(); }

    // The two sprites are blank, and tests compare only their addresses to see which background an
    // entry has. The fixture owns them, because the entry template holds plain pointers.
    std::unique_ptr<eng::Sprite> selected = std::make_unique<eng::Sprite>();
    std::unique_ptr<eng::Sprite> unselected = std::make_unique<eng::Sprite>();
    eng::Dropdown* dropdown = nullptr;
    LanguageManager* language = nullptr;
    UIShop* shop = nullptr;
    UINpcQuest* panel = nullptr;
    UIChatPopup* chat = nullptr;
    // Null until Quester has run; tests that do not need quest state use MakeHero alone.
    PlayerQuest* quest = nullptr;
    QuestTracker tracker;
    int shopCloses = 0;
};

const std::string kNpcPrompt = "<color=#FFF200>Tap to interact</color>";

// Who walks into the keeper's sphere: only a collider of the player's object
// or of one of its children puts the keeper in range.
struct NpcVisitorCase {
    // The name picks the branch in the test and also becomes the suffix of the test's name, so it
    // may hold only letters, digits and underscores.
    const char* name;
    bool counts;
};

class NpcVisitor : public NpcTest, public ::testing::WithParamInterface<NpcVisitorCase> {};

TEST_P(NpcVisitor, OnlyThePlayerOrAChildOfItPutsACharacterInRange) {
    NpcShop* keeper = Keeper();
    // The keeper stands at (-10, 0, 0), about 22 units from the hero, well beyond its range of 4.
    Hero h = MakeHero({0, 0, -20});
    eng::GameObject* visitor = nullptr;
    const std::string kind = GetParam().name;
    if (kind == "PlayersCapsule") {
        visitor = h.player->gameObject();
    } else if (kind == "PlayersChild") {
        // With the player's own capsule off, only the collider on the hand can enter the sphere,
        // so this case proves that a child counts by itself.
        h.player->gameObject()->GetComponent<eng::CapsuleCollider>()->SetEnabled(false);
        eng::GameObject* hand = Child(h.player->gameObject(), "Hand");
        hand->AddComponent<eng::SphereCollider>()->SetRadius(0.3f);
        // The player's object is moved rather than the hand, as the child follows its parent.
        visitor = h.player->gameObject();
    } else if (kind == "Monster") {
        visitor = MakeMonster("Goblin", {0, 0, 20}).entity->gameObject();
    } else {
        visitor = Make<FakePlayer>("Rival", {0, 0, 20}).entity->gameObject();
    }
    Frames(2);
    ASSERT_EQ(Text(keeper), "<color=#00FF1E>Shop</color>");
    ASSERT_FALSE(Answers(keeper));

    // Two units to the side and one below the sphere's centre is about 2.2 units away, inside the
    // range of 4.
    visitor->transform()->SetPosition(keeper->transform()->position() + glm::vec3(2, 0, 0));
    Frames(3);
    EXPECT_EQ(keeper->interactable, GetParam().counts);
    EXPECT_EQ(Answers(keeper), GetParam().counts);
    EXPECT_EQ(Text(keeper), GetParam().counts ? kNpcPrompt : "<color=#00FF1E>Shop</color>");
    if (GetParam().counts) {
        EXPECT_EQ(keeper->text->color(), Npc::kPromptColor);
        EXPECT_EQ(keeper->text->parsedText(), "Tap to interact");
    }

    // Nine units is clear of the range. A visitor that did not count leaves the keeper as it was,
    // so the same three checks hold in every case.
    visitor->transform()->SetPosition(keeper->transform()->position() + glm::vec3(0, 0, 9));
    Frames(3);
    EXPECT_FALSE(keeper->interactable);
    EXPECT_FALSE(Answers(keeper));
    EXPECT_EQ(Text(keeper), "<color=#00FF1E>Shop</color>") << "the name again";
}

INSTANTIATE_TEST_SUITE_P(Visitors, NpcVisitor,
                         ::testing::Values(NpcVisitorCase{"PlayersCapsule", true},
                                           NpcVisitorCase{"PlayersChild", true},
                                           NpcVisitorCase{"Monster", false},
                                           NpcVisitorCase{"RivalFighter", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NpcTest, NamesAreRedrawnInANewLanguageButTheChatCharactersStaysAsWritten) {
    NpcShop* keeper = Keeper();
    NpcQuest* giver = Giver();
    auto* brenn = Character<NpcChat>("Brenn", {0, 0, 10}, 3);
    // This name is plain text and not a translation id, which is why a language change leaves it
    // alone.
    brenn->npcName = "Brenn";
    Hero h = MakeHero({0, 0, -20});
    Frames(2);
    EXPECT_EQ(Text(giver), "<color=#00FF1E>Quest</color>");
    EXPECT_EQ(Text(brenn), "<color=#00FF1E>Brenn</color>");
    EXPECT_EQ(keeper->text->font.Get(), language->GetTranslateFont().Get());

    Walk(h, keeper->transform()->position() + glm::vec3(1, 0, 0));
    ASSERT_EQ(Text(keeper), kNpcPrompt);
    // The hero is still in range here. The redraw writes the name over the prompt all the same,
    // and the keeper gets no prompt again until someone enters anew.
    SwitchLanguage(1);  // Spanish
    EXPECT_EQ(Text(keeper), "<color=#00FF1E>Tienda</color>") << "the redraw replaces the prompt";
    EXPECT_EQ(Text(giver), "<color=#00FF1E>Misión</color>");
    EXPECT_EQ(Text(brenn), "<color=#00FF1E>Brenn</color>");
    // This one step leaves the keeper's range and enters Brenn's, so both changes are checked. The
    // prompt is made on entry and so comes in Spanish.
    Walk(h, brenn->transform()->position() + glm::vec3(1, 0, 0));
    EXPECT_EQ(Text(brenn), "<color=#FFF200>Toca para interactuar</color>");
    EXPECT_EQ(Text(keeper), "<color=#00FF1E>Tienda</color>");
}

TEST_F(NpcTest, EveryWayToInteractRaisesOnInteractBeforeTheShopOpens) {
    NpcShop* keeper = Keeper({-10, 0, 8});
    std::vector<bool> openAtListener;
    // Each interaction adds one entry, so the size counts them. A false entry means the shop was
    // still closed when the listener ran.
    keeper->onInteract.AddListener([&] { openAtListener.push_back(shop->IsOpen()); });
    Hero h = MakeHero({0, 0, 0});
    auto* interaction = h.player->gameObject()->AddComponent<PlayerInteraction>();
    // The mask has to name the layer that Character puts the characters on, or the taps below
    // would find nothing.
    interaction->interactLayer = eng::LayerMask::GetMask({"Interact"});
    Frames(2);

    // The hero is about 12.8 units from the keeper, so both the click and the tap come from
    // outside the range of 4.
    keeper->interactBtn->Click();
    EXPECT_TRUE(openAtListener.empty()) << "the button does not answer out of range";
    Tap(keeper->transform()->position() + glm::vec3(0, 1, 0));
    EXPECT_TRUE(openAtListener.empty()) << "a tap out of range does nothing";

    // The offset (2.5, 0, -1) is about 2.7 units long, within the range of 4.
    Walk(h, keeper->transform()->position() + glm::vec3(2.5f, 0, -1));
    keeper->interactBtn->Click();
    ASSERT_EQ(openAtListener.size(), 1u);
    EXPECT_TRUE(shop->IsOpen());
    EXPECT_EQ(shop->itemDatas.size(), 1u);
    shop->Close();
    // Closing takes some frames; they are stepped here so that the next interaction starts from a
    // shop that is fully shut.
    Frames(30);
    Tap(keeper->transform()->position() + glm::vec3(0, 1, 0));
    ASSERT_EQ(openAtListener.size(), 2u) << "a tap on the character within range";
    shop->Close();
    Frames(30);
    // The third way is the direct call, which uses neither the plate button nor a tap.
    keeper->Interact();
    EXPECT_EQ(openAtListener, (std::vector<bool>{false, false, false}));
    EXPECT_TRUE(shop->IsOpen());
    shop->Close();
    Frames(30);

    // The HUD's camera pad covers the whole screen and lets the tap through
    // to the world; a control over the character keeps it.
    auto* hud = eng::GameObject::Create("Hud")->AddComponent<eng::Canvas>();
    eng::GameObject* pad = Under(hud->gameObject(), "CameraPad");
    // Anchors at opposite corners with a zero size delta make the pad exactly as large as its
    // canvas.
    eng::RectTransform::Of(pad)->SetAnchors({0, 0}, {1, 1});
    eng::RectTransform::Of(pad)->SetSizeDelta({0, 0});
    pad->AddComponent<eng::Image>();
    pad->AddComponent<InteractPad>();
    Frame();
    const glm::vec3 at = keeper->transform()->position() + glm::vec3(0, 1, 0);
    Tap(at);
    ASSERT_EQ(openAtListener.size(), 4u) << "through the camera pad";
    shop->Close();
    Frames(30);
    const glm::vec3 screen = camera->WorldToScreenPoint(at);
    eng::RectTransform* control = eng::RectTransform::Of(Under(hud->gameObject(), "Control"));
    control->gameObject()->AddComponent<eng::Image>();
    // With both anchors at the lower left corner, the anchored position is measured from there.
    // The screen point of the character can then be used as it is, and the 80 by 80 control covers
    // the spot tapped.
    control->SetAnchors({0, 0}, {0, 0});
    control->SetAnchoredPosition({screen.x, screen.y});
    control->SetSizeDelta({80, 80});
    // The control needs a frame in the layout before a tap can land on it.
    Frame();
    Tap(at);
    EXPECT_EQ(openAtListener.size(), 4u) << "a control over the character takes the tap";
}

TEST_F(NpcTest, LeavingTheKeeperClosesOnlyAnOpenShopHoweverItWasOpened) {
    NpcShop* keeper = Keeper();
    Hero h = MakeHero({0, 0, -20});
    Frames(2);
    const glm::vec3 near = keeper->transform()->position() + glm::vec3(1, 0, 0);
    const glm::vec3 away{0, 0, -20};

    Walk(h, near);
    Walk(h, away);
    Frames(40);
    EXPECT_EQ(shopCloses, 0) << "walking past a closed shop tells no one";
    EXPECT_FALSE(shop->gameObject()->activeSelf());

    // The shop is opened once by the keeper and once directly with no items. Both rounds must end
    // alike, as leaving looks at whether the shop is open and not at who opened it.
    for (const bool byKeeper : {true, false}) {
        Walk(h, near);
        if (byKeeper)
            keeper->Interact();
        else
            shop->Show({});
        Frames(30);
        ASSERT_TRUE(shop->IsOpen());
        // The count is taken anew in each round, so a second report of the same close would show.
        const int before = shopCloses;
        Walk(h, away);
        EXPECT_FALSE(shop->IsOpen()) << "closing";
        Frames(30);
        EXPECT_FALSE(shop->gameObject()->activeSelf());
        EXPECT_EQ(shopCloses, before + 1);
    }
    shop->Close();
    Frames(30);
    EXPECT_EQ(shopCloses, 2) << "a close of a closed shop does nothing";
}

TEST_F(NpcTest, AGiverListsItsQuestsWithTheirStatesAndOpensOnTheFirst) {
    NpcQuest* giver = Giver();
    Hero h = Quester(5);
    // Stays -1 if the listener never runs, which keeps that apart from 0, a panel not yet shown.
    int panelShownAtListener = -1;
    giver->onInteract.AddListener([&] { panelShownAtListener = panel->IsShown(); });
    // The second quest is accepted before the panel opens, so the list holds a different state for
    // each of its three quests at level 5.
    quest->AcceptQuest(ScriptableQuest::All().at(102).Get());
    Walk(h, giver->transform()->position() + glm::vec3(2, 0, 0));

    giver->Interact();
    EXPECT_EQ(panelShownAtListener, 0) << "the listener runs before the panel opens";
    EXPECT_TRUE(panel->IsShown());
    EXPECT_EQ(panel->npcQuest.Get(), giver);
    EXPECT_EQ(giver->playerQuest.Get(), quest);
    EXPECT_EQ(Listed(), (std::vector<std::string>{"defeat_5_bandits:Pending", "defeat_6_monkeys:InProgress",
                                                  "defeat_axe:Lock"}));
    // The panel opens on the first quest although the second is the active one. The buttons follow
    // the quest shown, so Accept is offered and the seal stays off.
    EXPECT_EQ(panel->currentShowQuest.Get(), giver->quests.front().Get());
    EXPECT_TRUE(Shown(panel->acceptBtn));
    EXPECT_FALSE(Shown(panel->abandonQuest));
    EXPECT_FALSE(Marked());
    EXPECT_EQ(panel->levelRequireTmp->text(), "Required Level: 1");
    EXPECT_EQ(panel->descriptionTmp->parsedText(),
              "Description:\r\n" + giver->quests.front()->QuestDescription());
    EXPECT_EQ(panel->rewardGoldTmp->text(), std::to_string(giver->quests.front()->rewardGold));
    const UIQuestEntry* first = panel->quests[0].second.entry.Get();
    EXPECT_EQ(first->bgImg->sprite.Get(), selected.get());
    EXPECT_EQ(panel->quests[1].second.entry->bgImg->sprite.Get(), unselected.get());
    EXPECT_FALSE(first->lockImg->activeSelf());
    EXPECT_TRUE(panel->quests[2].second.entry->lockImg->activeSelf());

    // Leaving the range leaves the panel open; its close button shuts it.
    Walk(h, {0, 0, -20});
    EXPECT_TRUE(panel->IsShown());
    panel->closeBtn->Click();
    EXPECT_FALSE(panel->IsShown());

    // Every opening lists afresh: one entry per quest once the old ones are gone.
    Walk(h, giver->transform()->position() + glm::vec3(2, 0, 0));
    giver->Interact();
    // The second call comes with the panel still open, so the list is rebuilt over a filled one;
    // the count must stay 3 and not grow to 6.
    giver->Interact();
    // Objects destroyed in a frame leave their parent only when it ends, so the child count is
    // right after this step.
    Frame();
    EXPECT_EQ(panel->questParent->childCount(), 3);
    EXPECT_EQ(Listed().size(), 3u);
}

TEST_F(NpcTest, AcceptAndAbandonSwapTheButtonsTheSealAndTheTrackersView) {
    NpcQuest* giver = Giver();
    Quester(5);
    giver->Interact();
    ASSERT_TRUE(tracker.RecommendedViewShown());

    panel->acceptBtn->Click();
    EXPECT_TRUE(quest->QuestIsActive(giver->quests[0].Get()));
    EXPECT_TRUE(Shown(panel->abandonQuest));
    EXPECT_FALSE(Shown(panel->acceptBtn));
    EXPECT_TRUE(Marked());
    EXPECT_TRUE(tracker.QuestViewShown());
    // The list follows the accept at once; the panel is not opened again in between.
    EXPECT_EQ(Listed()[0], "defeat_5_bandits:InProgress");

    panel->abandonQuest->Click();
    EXPECT_FALSE(quest->QuestIsActive(giver->quests[0].Get()));
    EXPECT_TRUE(Shown(panel->acceptBtn));
    EXPECT_FALSE(Shown(panel->abandonQuest));
    EXPECT_FALSE(Marked());
    EXPECT_TRUE(tracker.RecommendedViewShown());
    EXPECT_EQ(Listed()[0], "defeat_5_bandits:Pending");

    // A locked quest shows its details with neither button; a tap on its entry shows it.
    Frame();
    // The third quest is locked at level 5. A tap selects it for reading only, so the details and
    // the selected background change while both buttons stay hidden.
    panel->quests[2].second.entry->onClickButton->Click();
    EXPECT_EQ(panel->currentShowQuest.Get(), giver->quests[2].Get());
    EXPECT_EQ(panel->levelRequireTmp->text(),
              "Required Level: " + std::to_string(giver->quests[2]->requiredLevel));
    EXPECT_FALSE(Shown(panel->acceptBtn));
    EXPECT_FALSE(Shown(panel->abandonQuest));
    EXPECT_FALSE(Marked());
    EXPECT_EQ(panel->quests[2].second.entry->bgImg->sprite.Get(), selected.get());
    EXPECT_EQ(panel->quests[0].second.entry->bgImg->sprite.Get(), unselected.get());
}

TEST_F(NpcTest, TheOpenPanelFollowsALanguageChange) {
    NpcQuest* giver = Giver();
    Quester(5);
    giver->Interact();
    // Accepting first puts the panel in its less usual state, with Abandon and the seal showing. A
    // redraw that reset the panel would be seen.
    panel->acceptBtn->Click();
    SwitchLanguage(1);  // Spanish
    EXPECT_EQ(panel->levelRequireTmp->text(), "Nivel requerido: 1");
    // A match at position 0 means that the text begins with this word; the rest depends on the
    // quest.
    EXPECT_EQ(panel->descriptionTmp->parsedText().rfind("Descripción:", 0), 0u)
        << panel->descriptionTmp->text();
    EXPECT_EQ(panel->quests[0].second.entry->questNameTmp->text(), giver->quests[0]->LocalizationQuestName());
    EXPECT_TRUE(Shown(panel->abandonQuest)) << "the buttons as they stood";
    EXPECT_TRUE(Marked());
}

TEST_F(NpcTest, BrennTalksWhileHisChatIsOpen) {
    auto* brenn = Character<NpcChat>("Brenn", {0, 0, 10}, 3);
    brenn->npcName = "Brenn";
    brenn->dialogsTrans = {LanguageantIndex::Brenn_npc_chat_1, LanguageantIndex::Brenn_npc_chat_2,
                           LanguageantIndex::Brenn_npc_chat_3};
    eng::GameObject* body = Child(brenn->gameObject(), "Body");
    brenn->animator = body->AddComponent<eng::Animator>();
    brenn->animator->SetRuntimeAnimatorController(
        eng::Resources::LoadAsset<eng::AnimatorController>("anim/controllers/Humanoid.Fighting"));
    Hero h = MakeHero({0, 0, -20});
    Frames(2);
    int heard = 0;
    brenn->onInteract.AddListener([&] { ++heard; });

    // The hero is far outside Brenn's range of 3, so this shows that Interact itself does not
    // check the distance; the button and the tap do.
    brenn->Interact();
    EXPECT_EQ(heard, 1);
    EXPECT_TRUE(chat->gameObject()->activeSelf());
    EXPECT_EQ(chat->nameTxt->text(), "Brenn");
    EXPECT_TRUE(brenn->animator->GetBool(NpcChat::kTalkingParameter));
    // These frames show that talking lasts as long as the chat and does not stop after a while by
    // itself.
    Frames(30);
    EXPECT_TRUE(brenn->animator->GetBool(NpcChat::kTalkingParameter));
    // Walking away leaves the chat open.
    Walk(h, brenn->transform()->position() + glm::vec3(1, 0, 0));
    Walk(h, {0, 0, -20});
    EXPECT_TRUE(chat->gameObject()->activeSelf());

    chat->closeBtn->Click();
    // The chat takes some frames to close, and both the popup and the talking parameter are
    // checked once that is over.
    Frames(30);
    EXPECT_FALSE(chat->gameObject()->activeSelf());
    EXPECT_FALSE(brenn->animator->GetBool(NpcChat::kTalkingParameter));
}

TEST_F(NpcTest, AQuestTriggerUnderAGiverTakesItsGiverAndItsRange) {
    NpcQuest* giver = Giver();
    eng::GameObject* volume = Child(giver->gameObject(), "Trigger");
    auto* sphere = volume->AddComponent<eng::SphereCollider>();
    auto* trigger = volume->AddComponent<NpcTriggerQuest>();
    trigger->triggerRange = 7;
    // Neither the giver nor the sphere's settings are assigned by the test. In these frames the
    // trigger finds the giver above it in the hierarchy and sets up its own sphere.
    Frames(2);
    EXPECT_EQ(trigger->npcQuest.Get(), giver);
    EXPECT_TRUE(sphere->isTrigger());
    EXPECT_FLOAT_EQ(sphere->radius(), 7);
    // The trigger's range of 7 goes to its own sphere only; the giver's sphere keeps the giver's
    // range of 4.
    EXPECT_FLOAT_EQ(giver->collier->radius(), giver->interactRange);
}

}  // namespace
