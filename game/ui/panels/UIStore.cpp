/*
 * Fills the store's packs and chests from StoreData, animates the page open and closed, and
 * answers whether something free is waiting. Start checks the data, loads it and listens for
 * level-ups, each of which loads it again; Update keeps trying until the player's level exists.
 * Show and Close share the opening tween and the fromInstruction flag, which decides whether
 * closing brings the treasure panel back. Pack queries ask the first pack's view, whereas chest
 * queries read saved values and need no view.
 */
#include "game/ui/panels/UIStore.h"

#include "engine/core/Enum.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "game/data/StoreDataCheck.h"
#include "game/entities/Level.h"
#include "game/gameplay/GameDatabase.h"
#include "game/gameplay/GameManager.h"
#include "game/persistence/FileLoader.h"
#include "game/persistence/FileSaver.h"
#include "game/services/NotificationManager.h"
#include "game/services/WorldTimeAPI.h"

std::vector<std::string> UIStore::Faults(const StoreData& store) {
    StoreDataCheck::Draw draw;
    // Without a database the check still runs, on a draw left at its defaults.
    if (const GameDatabase* database = GameDatabase::Instance()) {
        draw.pool = database->GetAllGachaItems();
        draw.wooden = database->woodenChessRewardScript;
        draw.golden = database->godenChessRewardScript;
        draw.scriptsWhere = "GameDatabase on '" + database->gameObject()->name() + "'";
        draw.knownItem = [database](const std::string& name) {
            return database->GetItemDataByName(name) != nullptr;
        };
    }
    return StoreDataCheck::Check(store, draw);
}

void UIStore::Start() {
    if (!buttons.First()) return;
    PopupAnimation::Join(closeBtn, this, &UIStore::Close, PopupAnimation::Click::Silent);
    // Faults are logged and nothing more; the data is loaded all the same.
    if (const StoreData* store = storeData.Get())
        for (const std::string& fault : Faults(*store)) eng::Log::Error(fault);
    LoadData();
    JoinLevelUps();
}

void UIStore::Update() {
    // The Ref also turns empty when the level it points to is destroyed, so the store then joins
    // the next one it finds.
    if (!boundLevel) JoinLevelUps();
}

void UIStore::JoinLevelUps() {
    GameManager* game = GameManager::Instance.Get();
    Player* player = game != nullptr ? game->player.Get() : nullptr;
    Level* level = player != nullptr ? player->level.Get() : nullptr;
    if (level == nullptr) return;
    boundLevel = level;
    eng::Ref<UIStore> self(this);
    // The listener handle is kept so that OnDestroy can remove it from the level, which may
    // outlive the store.
    levelListener = level->onLevelUp.AddListener([self] {
        if (UIStore* store = self.Get()) store->LoadData();
    });
}

void UIStore::OnDestroy() {
    if (Level* level = boundLevel.Get()) level->onLevelUp.RemoveListener(levelListener);
}

void UIStore::LoadData() {
    const StoreData* store = storeData.Get();
    if (store == nullptr) return;
    // Views and records are paired by index up to the shorter list: with 6 views and 4 records,
    // the last two views stay untouched.
    for (size_t i = 0; i < gemPacks.size() && i < store->gemPacks.size(); ++i)
        if (UIGemPack* pack = gemPacks[i].Get()) pack->LoadData(store->gemPacks[i]);
    for (size_t i = 0; i < goldPacks.size() && i < store->goldPacks.size(); ++i)
        if (UIGoldPack* pack = goldPacks[i].Get()) pack->LoadData(store->goldPacks[i]);
    // The chests load their state themselves, on their first frame shown.
    if (UIChess* chest = woodenChess.Get()) chest->data = store->woodenChess;
    if (UIChess* chest = goldenChess.Get()) chest->data = store->goldenChess;
}

void UIStore::Show(float posY, bool fromTreasure) {
    fromInstruction = fromTreasure;
    eng::ScrollRect* scroll = scrollRect.Get();
    // Dragging is off until the opening ends, so the page cannot be moved under the animation;
    // opened turns it back on.
    if (scroll != nullptr) scroll->vertical = false;
    // A repeated Show drops the tweens of the previous one, whose callback or scroll would
    // otherwise act on the page reset below.
    opening.Kill();
    scrolling.Kill();
    gameObject()->SetActive(true);
    if (eng::RectTransform* page = content.Get()) page->SetAnchoredPosition({0, 0});
    eng::Ref<UIStore> self(this);
    const auto opened = [self, posY] {
        UIStore* store = self.Get();
        if (store == nullptr) return;
        if (eng::ScrollRect* s = store->scrollRect.Get()) s->vertical = true;
        eng::RectTransform* page = store->content.Get();
        // Zero or less means the top, where the page already stands, so no scroll is started.
        if (posY <= 0 || page == nullptr) return;
        eng::Ref<eng::RectTransform> moving(page);
        // The tween reads and writes through a Ref because it spans many frames. It changes y
        // alone and keeps whatever x the page has at that moment.
        store->scrolling = eng::Tweens::To<float>(
                               [moving] { return moving.Get() ? moving.Get()->anchoredPosition().y : 0.0f; },
                               [moving](float y) {
                                   if (eng::RectTransform* r = moving.Get())
                                       r->SetAnchoredPosition({r->anchoredPosition().x, y});
                               },
                               posY, kScrollSeconds)
                               .SetOwner(page);
    };
    eng::Transform* popupFrame = frame.Get();
    // With no frame to animate, the end-of-opening step runs at once, or scrolling would stay
    // disabled.
    if (popupFrame == nullptr) {
        opened();
        return;
    }
    // Opens to 1, then settles at its resting scale (0.9).
    opening = PopupAnimation::Open(popupFrame, 1.0f, targetScale);
    opening.AppendCallback(opened);
}

void UIStore::Close() {
    PopupAnimation::PlayClickSound();
    // Stops the opening tween from scaling the frame against the closing one, and keeps its
    // callback from starting a scroll.
    opening.Kill();
    motion.style = PopupAnimation::Style::Target(targetScale);
    // Copied now, since another Show could change the flag before the closing animation ends.
    const bool backToTreasure = fromInstruction;
    motion.Close(gameObject(), frame.Get(), [backToTreasure] {
        if (!backToTreasure) return;
        GameManager* game = GameManager::Instance.Get();
        if (eng::GameObject* treasure = game != nullptr ? game->treasurePanel.Get() : nullptr)
            treasure->SetActive(true);
    });
}

void UIStore::GoToGoldShop() {
    Show(0, false);
}

void UIStore::GotoGemShop() {
    Show(0, false);
}

void UIStore::OnFirstTimeLoginInDay() {
    // The chests' counts are zeroed here: the game manager's daily reset
    // leaves them, and a cap that never reopens would end free chests for good.
    FileSaver::SaveClaimedTimeInDay(eng::EnumName(ChessType::WOODEN), 0);
    FileSaver::SaveClaimedTimeInDay(eng::EnumName(ChessType::GOLDEN), 0);
    for (const eng::Ref<UIGemPack>& pack : gemPacks)
        if (UIGemPack* p = pack.Get()) p->ReloadClaimedInDay();
    for (const eng::Ref<UIGoldPack>& pack : goldPacks)
        if (UIGoldPack* p = pack.Get()) p->ReloadClaimedInDay();
    // Hidden chests are passed over, as they load their state when shown.
    for (UIChess* chest : {woodenChess.Get(), goldenChess.Get()})
        if (chest != nullptr && chest->gameObject()->activeInHierarchy()) chest->LoadData(chest->data);
}

void UIStore::InteractBorder() {
    for (UIChess* chest : {woodenChess.Get(), goldenChess.Get()})
        if (chest != nullptr) chest->HideDetail();
}

bool UIStore::HasFreeItem() {
    // Covers the packs alone; the chests have their own queries below.
    return FreeToClaimGemPack() || FreeToClaimGoldPack();
}

bool UIStore::FreeToClaimGemPack() {
    const StoreData* store = storeData.Get();
    UIGemPack* pack = gemPacks.empty() ? nullptr : gemPacks.front().Get();
    if (store == nullptr || pack == nullptr || store->gemPacks.empty()) return false;
    // Both conditions must hold: the claim time has strictly passed, and the day's count is under
    // the cap. With a cap of 3, a third claim ends the free packs for that day.
    return WorldTimeAPI::GetCurrentDateTime() > pack->nextClaimTime() &&
           pack->claimedInDay() < store->gemPacks.front().maxFreeInDay;
}

bool UIStore::FreeToClaimGoldPack() {
    const StoreData* store = storeData.Get();
    UIGoldPack* pack = goldPacks.empty() ? nullptr : goldPacks.front().Get();
    if (store == nullptr || pack == nullptr || store->goldPacks.empty()) return false;
    return WorldTimeAPI::GetCurrentDateTime() > pack->nextClaimTime() &&
           pack->claimedInDay() < store->goldPacks.front().maxFreeInDay;
}

// More than a query: a true result also cancels the pending notification named after the chest
// type, since the free chest it would announce is already available.
bool UIStore::FreeToClaimChess(ChessType type, const ChessData& settings) {
    const int32_t claimed = FileLoader::LoadClaimedTimeInDay(eng::EnumName(type));
    // The next free time is worked out from the chest type and the free duration, so the answer
    // does not depend on the chest having been displayed.
    const eng::DateTime next = UIChess::LoadNextFreeTime(type, settings.freeDuration);
    if (!(WorldTimeAPI::GetCurrentDateTime() > next && claimed < settings.maxFreeInDay)) return false;
    if (NotificationManager* notices = NotificationManager::Instance.Get())
        notices->CancelNotification(eng::EnumName(type));
    return true;
}

bool UIStore::FreeToClaimWoodenChess() {
    const StoreData* store = storeData.Get();
    return store != nullptr && FreeToClaimChess(ChessType::WOODEN, store->woodenChess);
}

bool UIStore::FreeToClaimGoldenChess() {
    const StoreData* store = storeData.Get();
    return store != nullptr && FreeToClaimChess(ChessType::GOLDEN, store->goldenChess);
}
