/*
 * Supplies the gold side of the free-pack flow and adds a purchase with gems. The record's
 * currency decides the path in Buy: a gem pack pays from the wallet at once, while the others go
 * through the base class's click. Both paths grant through ClaimGold, with the amount worked out
 * from the player's level at that moment.
 */
#include "game/ui/panels/UIGoldPack.h"

#include <cmath>
#include <utility>
#include <vector>

#include "engine/core/Format.h"
#include "game/gameplay/GameManager.h"
#include "game/services/GAManager.h"

int32_t UIGoldPack::GoldFor(float baseGoldReceive, int32_t level) {
    // A factor of 1.5 at level 10 gives 1.5 x 1200 = 1800; 0.333 at level 1 gives 0.333 x 1020 =
    // 339.66, cut to 339.
    const float gold = baseGoldReceive * static_cast<float>(level * 20 + 1000);
    return static_cast<int32_t>(std::trunc(gold));
}

int32_t UIGoldPack::goldReceive() const {
    const GameManager* game = GameManager::Instance.Get();
    const Player* player = game != nullptr ? game->player.Get() : nullptr;
    const Level* level = player != nullptr ? player->level.Get() : nullptr;
    // Level 1 also stands in when the game manager, the player or the level component is absent,
    // so the label can be drawn before a player exists.
    return GoldFor(data.baseGoldReceive, level != nullptr ? level->current : 1);
}

void UIGoldPack::LoadData(const GoldPackData& record) {
    data = record;
    Draw();
}

UIFreePack::FreeOffer UIGoldPack::Offer() const {
    return {Currency::GOLD,
            true,
            "Watch Ads Claim Free Gold",
            "",
            "Claim Free Gold",
            LanguageantIndex::noti_free_gold};
}

void UIGoldPack::ClaimGold() {
    if (GameManager* game = GameManager::Instance.Get()) game->ClaimGold(goldReceive());
    LoadData(data);
}

void UIGoldPack::Buy() {
    // The base click serves ad packs with their cap and wait; neither applies to a purchase with
    // gems.
    if (data.currency != Currency::GEM) {
        UIFreePack::Buy();
        return;
    }
    PopupAnimation::PlayClickSound();
    GameManager* game = GameManager::Instance.Get();
    // A refusal shows the wallet's own warning and logs nothing.
    if (game == nullptr || !game->AddGem(-data.price, true)) return;
    // Reached only once AddGem has accepted the negative amount, so no gold is given for a refused
    // payment.
    ClaimGold();
    Orvik::Firebase::Analytics::GAManager::LogEvent("spend_virtual_currency",
                                                    std::vector<std::pair<std::string, std::string>>{
                                                        {"virtual_currency_name", "gem"},
                                                        {"value", std::to_string(data.price)},
                                                        {"source", "buy_gold"},
                                                    });
}

void UIGoldPack::DrawAmount() {
    PopupAnimation::SetText(goldAmountTxt.Get(), eng::Format("{0} golds", goldReceive()));
}
