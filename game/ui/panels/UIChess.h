// One chest of the store: free by rewarded ad when its timer has run out and
// its free chests of the day are under the cap, or bought for gems at any
// time. Opening draws an item from the game database's pool by the chest's
// rarity shares (or gives the scripted item of the first chests), shows it
// in the opening popup and adds it to the inventory. Its free button's badge
// (FreeChessButton) and the store read whether it is free now.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/DateTime.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/data/ChessData.h"
#include "game/data/GameEnums.h"
#include "game/ui/PopupAnimation.h"
#include "game/ui/panels/UIChessDetail.h"

class ItemData;

class UIChess : public eng::Behaviour {
    ENG_TYPE(UIChess, eng::Behaviour)
public:
    static constexpr const char* kAdPlacement = "Watch Ads To Get Chest";

    ChessType type = ChessType::WOODEN;
    ChessData data;
    eng::Ref<eng::Button> freeBtn, gemBtn, detailBtn;
    eng::Ref<eng::Label> priceGemTxt, maxFreeInDay, nextFreeTimeTxt;
    eng::Ref<UIChessDetail> chessDetailPopup;
    // The loaded state, read from the save store at every load.
    bool freeNow = false;
    eng::DateTime nextClaimTime;
    int32_t claimedInDay = 0;

    template <class V>
    void Visit(V& v) {
        eng::Behaviour::Visit(v);
        v("type", type);
        v("data", data);
        v("freeBtn", freeBtn);
        v("gemBtn", gemBtn);
        v("detailBtn", detailBtn);
        v("priceGemTxt", priceGemTxt);
        v("maxFreeInDay", maxFreeInDay);
        v("nextFreeTimeTxt", nextFreeTimeTxt);
        v("chessDetailPopup", chessDetailPopup);
    }
    static void Operations(eng::OpTable<UIChess>& ops) {
        ops("WatchAdsToGet", &UIChess::WatchAdsToGet);
        ops("BuyWithGem", &UIChess::BuyWithGem);
        ops("ShowDetail", &UIChess::ShowDetail);
        ops("HideDetail", &UIChess::HideDetail);
    }

    void Start() override;
    // While not free: the countdown, and a reload once the time has passed
    // (on the first frame shown the held time is empty, so it loads then).
    void Update() override;

    // Takes the chest's settings and loads its state and labels.
    void LoadData(const ChessData& settings);
    bool IsFreeNow() const;
    void WatchAdsToGet();
    void BuyWithGem();
    // Draws the item, shows the opening popup and adds the item.
    void GetTheChess();
    ItemRarity GetItemRarityFromProb() const;
    void ShowDetail();
    void HideDetail();

    // The saved time the next free chest of `type` falls due. None saved
    // yet: now + `minutes`, saved, so the first countdown runs out once.
    static eng::DateTime LoadNextFreeTime(ChessType type, int32_t minutes);
    // The rarity of a roll r (1 to 100) against the first three shares.
    static ItemRarity RarityOfRoll(int32_t roll, const ChessData& shares);
    // An item of `rarity` from the pool, picked uniformly; the whole pool
    // (with an error logged) when it holds none of that rarity. Null when
    // there is no pool.
    static ItemData* DrawFromPool(ItemRarity rarity);

private:
    PopupAnimation::JoinOnce buttons;
};
