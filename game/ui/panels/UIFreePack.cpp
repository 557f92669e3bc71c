/*
 * Runs the claim flow shared by packs paid for with a rewarded ad: a click checks the day's cap
 * and the wait, asks for the ad, and on payout raises the count, sets the next free time, saves
 * both and calls the subclass's Claim. The count and the time are loaded from the save store when
 * first needed and kept in members, which the cap label, badge and countdown read through the same
 * accessors as the click. Subclasses call Draw once they hold a record, since the price and cap
 * come from it.
 */
#include "game/ui/panels/UIFreePack.h"

#include "engine/core/Enum.h"
#include "engine/core/Format.h"
#include "game/framework/Utils.h"
#include "game/gameplay/GameManager.h"
#include "game/online/RewardedOffer.h"
#include "game/persistence/FileLoader.h"
#include "game/persistence/FileSaver.h"
#include "game/services/LanguageManager.h"
#include "game/services/NotificationManager.h"
#include "game/services/WorldTimeAPI.h"

namespace {

eng::DateTime PackNow() {
    return WorldTimeAPI::GetCurrentDateTime();
}

std::string PackTimeLeft(eng::TimeSpan left) {
    return Utils::TimeFormat(left.Days(), left.Hours(), left.Minutes(), left.Seconds());
}

}  // namespace

void UIFreePack::OnEnable() {
    // Enabling can happen more than once, and a second join would run Buy twice per click. The
    // join is silent because Buy plays the click sound itself.
    if (buttons.First()) PopupAnimation::Join(button, this, &UIFreePack::Buy, PopupAnimation::Click::Silent);
}

void UIFreePack::OnDestroy() {
    language.Leave();
}

eng::DateTime UIFreePack::nextClaimTime() {
    const eng::DateTime now = PackNow();
    // A cached time of Monday 10:00 is kept until Tuesday 10:00 and loaded again after that. Text
    // that does not parse gives the present moment, which is then cached like a loaded time.
    if (_nextClaimTime.AddDays(1) < now) {
        const std::string text = FileLoader::LoadNextClaimFreeCurrencyTime(Offer().saved);
        eng::DateTime parsed;
        _nextClaimTime = eng::DateTime::TryParse(text, parsed) ? parsed : now;
    }
    return _nextClaimTime;
}

int32_t UIFreePack::claimedInDay() {
    // The mark is -1 rather than 0, so a day without claims counts as loaded and is not read again
    // on each call.
    if (_claimedInDay == -1) _claimedInDay = FileLoader::LoadClaimedTimeInDay(eng::EnumName(Offer().saved));
    return _claimedInDay;
}

bool UIFreePack::ReachLimited() {
    return claimedInDay() >= maxFreeInDay();
}

void UIFreePack::ReloadClaimedInDay() {
    _claimedInDay = -1;
    Draw();
}

void UIFreePack::Draw() {
    language.Join(this, &UIFreePack::Redraw);
    DrawAmount();
    Redraw();
}

void UIFreePack::Redraw() {
    const bool free = currency() == Currency::ADS;
    // A pack that is neither paid by ad nor priced in gems keeps the price label's present text.
    if (free)
        PopupAnimation::SetText(priceTxt.Get(), LanguageManager::Translate(LanguageantIndex::free));
    else if (gemPrice() >= 0)
        PopupAnimation::SetText(priceTxt.Get(), std::to_string(gemPrice()));
    // With a cap of 5, three claims read "3/5" after the translated word, and five read "5/5" in
    // red.
    if (free && maxClaimInDayTxt)
        PopupAnimation::SetText(
            maxClaimInDayTxt.Get(),
            eng::Format(ReachLimited() ? "{0} <color=red>{1}/{2}</color>" : "{0} {1}/{2}",
                        LanguageManager::Translate(LanguageantIndex::max), claimedInDay(), maxFreeInDay()));
}

void UIFreePack::Buy() {
    PopupAnimation::PlayClickSound();
    if (currency() == Currency::ADS) ClaimByAd();
}

void UIFreePack::Warn(const std::string& message, float seconds) {
    GameManager* game = GameManager::Instance.Get();
    if (UIPopupNotification* popup = game != nullptr ? game->popupNotification.Get() : nullptr)
        popup->PushNotification(message, seconds);
}

void UIFreePack::ClaimByAd() {
    const FreeOffer offer = Offer();
    // The cap comes before the wait, so a player who has used up the day is told that and not a
    // time left.
    if (ReachLimited()) {
        Warn(LanguageManager::Translate(LanguageantIndex::reach_limited), kLimitSeconds);
        return;
    }
    const eng::DateTime now = PackNow();
    const eng::DateTime next = nextClaimTime();
    // The two rules differ only when now equals next: a dueAtTime pack may be claimed at that
    // moment, the other only after it.
    const bool due = offer.dueAtTime ? now >= next : now > next;
    if (!due) {
        Warn(LanguageManager::Translate(offer.waitingText) + " <color=#e3f207>" + PackTimeLeft(next - now) +
                 "</color>",
             kWaitSeconds);
        return;
    }
    // The ad can outlast the pack, so the callback holds a reference it can test and not a bare
    // pointer.
    eng::Ref<UIFreePack> self(this);
    RewardedOffer::Ask(offer.placement, offer.callItem, offer.successItem, [self] {
        UIFreePack* pack = self.Get();
        if (pack == nullptr) return;
        const Currency saved = pack->Offer().saved;
        // Read through claimedInDay, because a reset while the ad ran leaves -1 in the member, and
        // adding to that directly would lose the claim.
        pack->_claimedInDay = pack->claimedInDay() + 1;
        FileSaver::SaveClaimedTimeInDay(eng::EnumName(saved), pack->_claimedInDay);
        // The wait starts at the payout, not at the click: with a duration of 30, a payout at
        // 10:05 sets 10:35.
        pack->_nextClaimTime = PackNow().AddMinutes(pack->freeDuration());
        FileSaver::SaveNextClaimFreeCurrencyTime(saved, pack->_nextClaimTime.ToString());
        // Claim redraws the labels, so it follows the new count.
        pack->Claim();
        // No reminder is pushed after the day's last claim: with a cap of 5, claims one to four
        // push it and the fifth does not.
        if (pack->_claimedInDay < pack->maxFreeInDay())
            if (NotificationManager* notices = NotificationManager::Instance.Get())
                notices->PushFreeCurrencyNotification(saved, pack->freeDuration());
    });
}

bool UIFreePack::FreeBadge() {
    return PackNow() >= nextClaimTime() && !ReachLimited();
}

void UIFreePack::ShowCountdown(eng::Label* label) {
    if (label == nullptr) return;
    const eng::DateTime now = PackNow();
    const eng::DateTime next = nextClaimTime();
    const bool waiting = now < next && !ReachLimited();
    label->gameObject()->SetActive(waiting);
    // The text is written once per call, so the caller has to repeat the call for the time to run
    // down.
    if (waiting)
        PopupAnimation::SetText(
            label, LanguageManager::Translate(LanguageantIndex::free_in) + " " + PackTimeLeft(next - now));
}
