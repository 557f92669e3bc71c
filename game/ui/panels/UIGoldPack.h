// A gold pack of the store: a free pack by rewarded ad or one bought with
// gems; its gold grows with the player's level.
#pragma once

#include "game/data/GoldPackData.h"
#include "game/ui/panels/UIFreePack.h"

class UIGoldPack : public UIFreePack {
    ENG_TYPE(UIGoldPack, UIFreePack)
public:
    eng::Ref<eng::Label> goldAmountTxt;
    GoldPackData data;

    template <class V>
    void Visit(V& v) {
        UIFreePack::Visit(v);
        v("goldAmountTxt", goldAmountTxt);
        v("data", data);
    }

    // The factor times (level x 20 + 1000), in single precision, cut toward zero.
    static int32_t GoldFor(float baseGoldReceive, int32_t level);
    // The pack's gold at the local player's level (1 without a player).
    int32_t goldReceive() const;

    void LoadData(const GoldPackData& record);
    void ClaimGold();
    void Buy() override;

    Currency currency() const override { return data.currency; }
    int32_t maxFreeInDay() const override { return data.maxFreeInDay; }
    int32_t freeDuration() const override { return data.freeDuration; }
    int32_t gemPrice() const override { return data.currency == Currency::GEM ? data.price : -1; }

protected:
    FreeOffer Offer() const override;
    void Claim() override { ClaimGold(); }
    void DrawAmount() override;
};
