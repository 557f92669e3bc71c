/*
 * Supplies the gem side of the free-pack flow: the record, the ad offer, the amount label and the
 * grant through the game manager.
 */
#include "game/ui/panels/UIGemPack.h"

#include "engine/core/Format.h"
#include "game/gameplay/GameManager.h"

void UIGemPack::LoadData(const GemPackData& record) {
    data = record;
    Draw();
}

UIFreePack::FreeOffer UIGemPack::Offer() const {
    return {Currency::GEM,
            false,
            "Watch Ads Claim Free Gem",
            "Claim Free Gem",
            "Claim Free Gem",
            LanguageantIndex::noti_free_gem};
}

void UIGemPack::ClaimGemByAds() {
    if (GameManager* game = GameManager::Instance.Get()) game->ClaimGem(data.gemReceive);
    // Passing the held record again serves only to redraw the labels with the new count.
    LoadData(data);
}

void UIGemPack::DrawAmount() {
    PopupAnimation::SetText(gemAmountTxt.Get(), eng::Format("{0} gems", data.gemReceive));
}
