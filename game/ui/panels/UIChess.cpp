/*
 * Runs a store chest from its timer and daily count to the item handed over. LoadData reads the
 * saved state into freeNow, nextClaimTime and claimedInDay, and Update calls it again when the
 * time runs out. WatchAdsToGet and BuyWithGem both end in GetTheChess, but only the ad path moves
 * the timer and the daily count. The count of opened chests, which picks the scripted item, rises
 * on both paths.
 */
#include "game/ui/panels/UIChess.h"

#include <vector>

#include "engine/core/Enum.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/framework/Utils.h"
#include "game/gameplay/GameDatabase.h"
#include "game/gameplay/GameManager.h"
#include "game/items/Inventory.h"
#include "game/online/RewardedOffer.h"
#include "game/persistence/FileLoader.h"
#include "game/persistence/FileSaver.h"
#include "game/persistence/SaveKeys.h"
#include "game/services/GAManager.h"
#include "game/services/NotificationManager.h"
#include "game/services/WorldTimeAPI.h"
#include "game/ui/popups/UIOpenChest.h"

namespace {

eng::DateTime ChestNow() {
    return WorldTimeAPI::GetCurrentDateTime();
}

}  // namespace

void UIChess::Start() {
    // Joins the buttons on the first pass only, so a repeated Start adds no second handler.
    if (!buttons.First()) return;
    using PopupAnimation::Click;
    // Both play the click sound themselves.
    PopupAnimation::Join(detailBtn, this, &UIChess::ShowDetail, Click::Silent);
    PopupAnimation::Join(gemBtn, this, &UIChess::BuyWithGem, Click::Silent);
}

void UIChess::Update() {
    if (freeNow) return;
    // The reload may set freeNow, which is why it is tested again before any countdown is written.
    if (nextClaimTime < ChestNow()) LoadData(data);
    if (freeNow) return;
    const eng::TimeSpan left = nextClaimTime - ChestNow();
    PopupAnimation::SetText(
        nextFreeTimeTxt.Get(),
        "Free in: " + Utils::TimeFormat(left.Days(), left.Hours(), left.Minutes(), left.Seconds()));
}

// Saves a time only when the key is missing. With 30 minutes at 12:00 it stores 12:30, and a call
// at 12:10 still returns 12:30 instead of pushing the time back.
eng::DateTime UIChess::LoadNextFreeTime(ChessType type, int32_t minutes) {
    const std::string key = SaveKeys::NextClaimChessTime(type);
    if (!SaveKeys::Store().Exists(key))
        FileSaver::SaveNextClaimChessTime(type, ChestNow().AddMinutes(minutes));
    return FileLoader::LoadNextClaimChessTime(type, minutes);
}

void UIChess::LoadData(const ChessData& settings) {
    data = settings;
    claimedInDay = FileLoader::LoadClaimedTimeInDay(eng::EnumName(type));
    // With a cap of 3 and 3 claimed, the label reads "Max: 3/3" in red, the countdown is hidden
    // and the free button is off, even if the time has passed.
    const bool capped = claimedInDay >= data.maxFreeInDay;
    PopupAnimation::SetText(maxFreeInDay.Get(),
                            eng::Format(capped ? "Max: <color=red>{0}/{1}</color>" : "Max: {0}/{1}",
                                        claimedInDay, data.maxFreeInDay));
    PopupAnimation::SetText(priceGemTxt.Get(), std::to_string(data.price));
    nextClaimTime = LoadNextFreeTime(type, data.freeDuration);
    // One reading of the clock serves both tests below, so the chest cannot count as free and
    // still waiting at once.
    const eng::DateTime now = ChestNow();
    freeNow = nextClaimTime < now && !capped;
    PopupAnimation::SetShown(nextFreeTimeTxt, nextClaimTime > now && !capped);
    if (eng::Button* free = freeBtn.Get()) free->SetInteractable(freeNow);
}

// Reads the clock at the call, whereas freeNow holds the answer of the last LoadData.
bool UIChess::IsFreeNow() const {
    return nextClaimTime < ChestNow() && claimedInDay < data.maxFreeInDay;
}

void UIChess::WatchAdsToGet() {
    PopupAnimation::PlayClickSound();
    // The ad's callback can run after this chest is gone, so it holds a Ref and checks it instead
    // of using a bare this.
    eng::Ref<UIChess> self(this);
    RewardedOffer::Ask(kAdPlacement, kAdPlacement, kAdPlacement, [self] {
        UIChess* chest = self.Get();
        if (chest == nullptr) return;
        chest->nextClaimTime = ChestNow().AddMinutes(chest->data.freeDuration);
        // The new time and count are saved before LoadData below, which reads both back from the
        // store and would otherwise restore the old ones.
        FileSaver::SaveNextClaimChessTime(chest->type, chest->nextClaimTime);
        chest->claimedInDay += 1;
        FileSaver::SaveClaimedTimeInDay(eng::EnumName(chest->type), chest->claimedInDay);
        chest->GetTheChess();
        chest->LoadData(chest->data);
        // A reminder is only worth sending if another free chest is left today: with a cap of 3,
        // the second claim schedules one and the third does not.
        if (chest->claimedInDay < chest->data.maxFreeInDay)
            if (NotificationManager* notices = NotificationManager::Instance.Get())
                notices->PushFreeClaimChestNotification(chest->type, chest->data.freeDuration);
    });
}

void UIChess::BuyWithGem() {
    PopupAnimation::PlayClickSound();
    GameManager* game = GameManager::Instance.Get();
    // A refusal shows the wallet's own warning.
    if (game == nullptr || !game->AddGem(-data.price, true)) return;
    GetTheChess();
    Orvik::Firebase::Analytics::GAManager::LogEvent("spend_virtual_currency",
                                                    std::vector<std::pair<std::string, std::string>>{
                                                        {"virtual_currency_name", "gem"},
                                                        {"value", std::to_string(data.price)},
                                                        {"source", "buy_chess_" + eng::EnumName(type)},
                                                    });
}

// The shares are added up as upper bounds. With 60, 25 and 10, rolls 1 to 60 are common, 61 to 85
// uncommon, 86 to 95 rare and 96 to 100 legendary. legendaryProb is not read: legendary takes
// whatever the first three leave.
ItemRarity UIChess::RarityOfRoll(int32_t roll, const ChessData& shares) {
    if (roll <= shares.commonProb) return ItemRarity::COMMON;
    if (roll <= shares.commonProb + shares.uncommonProb) return ItemRarity::UNCOMMON;
    if (roll <= shares.commonProb + shares.uncommonProb + shares.rareProb) return ItemRarity::RARE;
    return ItemRarity::LEGENDARY;
}

ItemRarity UIChess::GetItemRarityFromProb() const {
    return RarityOfRoll(eng::Random::RangeInclusive(1, 100), data);
}

ItemData* UIChess::DrawFromPool(ItemRarity rarity) {
    const GameDatabase* database = GameDatabase::Instance();
    const std::vector<ItemData*> pool =
        database != nullptr ? database->GetAllGachaItems() : std::vector<ItemData*>{};
    std::vector<ItemData*> candidates;
    for (ItemData* item : pool)
        if (item->rarity == rarity) candidates.push_back(item);
    // Falling back to the whole pool keeps a chest from coming up empty just because one rarity
    // has no items.
    if (candidates.empty()) {
        eng::Log::Error("UIChess: the gacha pool holds no " + eng::EnumName(rarity) +
                        " item; the chest draws from the whole pool");
        candidates = pool;
    }
    if (candidates.empty()) return nullptr;
    return candidates[static_cast<size_t>(eng::Random::Index(static_cast<int>(candidates.size())))];
}

void UIChess::GetTheChess() {
    // Read before this opening is counted, so the first chest looks up scripted slot 0.
    const int32_t opened = FileLoader::LoadNumOfClaimedChess(type);
    ItemData* item = DrawFromPool(GetItemRarityFromProb());
    if (const GameDatabase* database = GameDatabase::Instance()) {
        const LuckySpinScriptSlot scripted = database->GetScriptItem(type, opened);
        // A scripted item replaces the drawn one; without a usable slot the draw stands.
        if (scripted.amount > 0 && scripted.item) item = scripted.item.Get();
    }
    if (item == nullptr) {
        eng::Log::Error("UIChess: no item to give; the gacha pool is empty");
        return;
    }
    GameManager* game = GameManager::Instance.Get();
    if (game != nullptr)
        if (eng::GameObject* popupObject = game->openChessPopup.Get())
            if (UIOpenChest* popup = popupObject->GetComponent<UIOpenChest>()) popup->Show(item, type);
    Player* player = game != nullptr ? game->player.Get() : nullptr;
    if (Inventory* inventory = player != nullptr ? player->inventory.Get() : nullptr) inventory->Add(item, 1);
    // Counted only once an item was found, so the early return above leaves the same scripted slot
    // for the next opening.
    FileSaver::SaveNumOfClaimedChess(type, opened + 1);
}

void UIChess::ShowDetail() {
    PopupAnimation::PlayClickSound();
    if (UIChessDetail* popup = chessDetailPopup.Get())
        popup->Show(data.commonProb, data.uncommonProb, data.rareProb, data.legendaryProb);
}

void UIChess::HideDetail() {
    if (UIChessDetail* popup = chessDetailPopup.Get()) popup->Hide();
}
