// What the store's gem and gold packs share: a free pack claimed by rewarded
// ad at most `maxFreeInDay` times a day with a wait between claims, its
// cached next free time and day's count, its price and cap labels in the
// current language, and the countdown and badge its free button shows.
// UIGemPack and UIGoldPack give their record, amount and claim.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/DateTime.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/data/GameEnums.h"
#include "game/data/LanguageantIndex.h"
#include "game/ui/PopupAnimation.h"

class UIFreePack : public eng::Behaviour {
    ENG_TYPE(UIFreePack, eng::Behaviour)
public:
    static constexpr float kLimitSeconds = 1.0f;
    static constexpr float kWaitSeconds = 1.5f;

    eng::Ref<eng::Button> button;
    // The cap label may be absent.
    eng::Ref<eng::Label> priceTxt, maxClaimInDayTxt;
    eng::DateTime _nextClaimTime;
    // -1: not loaded yet.
    int32_t _claimedInDay = -1;

    template <class V>
    void Visit(V& v) {
        eng::Behaviour::Visit(v);
        v("button", button);
        v("priceTxt", priceTxt);
        v("maxClaimInDayTxt", maxClaimInDayTxt);
    }
    static void Operations(eng::OpTable<UIFreePack>& ops) { ops("Buy", &UIFreePack::Buy); }

    void OnEnable() override;
    void OnDestroy() override;

    // The cached next free time, loaded again once it lies more than a day
    // back (so the first read always loads).
    eng::DateTime nextClaimTime();
    int32_t claimedInDay();
    bool ReachLimited();
    // The day's count read again from the save store (the daily reset), then redrawn.
    void ReloadClaimedInDay();

    // Bound to the pack's button.
    virtual void Buy();

    // The free button's badge: due (now at or after the next time) and under the cap.
    bool FreeBadge();
    // The free button's countdown: shown while the time has not come and the
    // cap is not reached, as "free_in" and the time left.
    void ShowCountdown(eng::Label* label);

    // The record's common fields.
    virtual Currency currency() const = 0;
    virtual int32_t maxFreeInDay() const = 0;
    virtual int32_t freeDuration() const = 0;
    // The gem price of a pack bought with gems; -1 for none.
    virtual int32_t gemPrice() const { return -1; }

protected:
    // What differs between the free gem and free gold packs.
    struct FreeOffer {
        Currency saved;
        bool dueAtTime;  // due from the next time itself, not only after it
        const char* placement;
        const char* callItem;
        const char* successItem;
        LanguageantIndex waitingText;
    };
    virtual FreeOffer Offer() const = 0;
    // Gives the pack's amount and redraws.
    virtual void Claim() = 0;
    // The amount label.
    virtual void DrawAmount() = 0;
    // The amount, the price and the cap labels.
    void Draw();

private:
    void Redraw();
    void ClaimByAd();
    static void Warn(const std::string& message, float seconds);

    PopupAnimation::JoinOnce buttons;
    PopupAnimation::LanguageRedraw language;
};
