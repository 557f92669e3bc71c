// A gem pack of the store: a free pack whose rewarded ad gives a fixed
// number of gems, with the reward popup.
#pragma once

#include "game/data/GemPackData.h"
#include "game/ui/panels/UIFreePack.h"

class UIGemPack : public UIFreePack {
    ENG_TYPE(UIGemPack, UIFreePack)
public:
    eng::Ref<eng::Label> gemAmountTxt;
    GemPackData data;

    template <class V>
    void Visit(V& v) {
        UIFreePack::Visit(v);
        v("gemAmountTxt", gemAmountTxt);
        v("data", data);
    }

    // Takes the record and redraws the labels.
    void LoadData(const GemPackData& record);
    void ClaimGemByAds();

    Currency currency() const override { return data.currency; }
    int32_t maxFreeInDay() const override { return data.maxFreeInDay; }
    int32_t freeDuration() const override { return data.freeDuration; }

protected:
    FreeOffer Offer() const override;
    void Claim() override { ClaimGemByAds(); }
    void DrawAmount() override;
};
