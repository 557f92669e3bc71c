/*
 * Counts down the time a dead player has to choose between an ad and an ordinary revival. Open
 * starts the countdown and sets `isDead`; Revive, PlayerAgain or the run-out in Update ends it.
 * `isDead` lets just the first of these through, so one death gets one answer. `showing` ties Show
 * to OnEnable, so that switching the object on and calling Show lead to a single opening.
 */
#include "game/ui/popups/UIRevivePopup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/gameplay/GameManager.h"
#include "game/online/MyAdsController.h"
#include "game/player/Player.h"
#include "game/services/GAManager.h"
#include "game/services/SoundManager.h"
#include "game/ui/PopupAnimation.h"
#include "game/ui/popups/UIDefeatPopup.h"

namespace {

constexpr float kSwell = 1.1f;

using Orvik::Firebase::Analytics::GAManager;

}  // namespace

void UIRevivePopup::OnEnable() {
    if (!joined) {
        joined = true;
        if (eng::Button* b = reviveBtn.Get()) b->onClick.AddListener(this, &UIRevivePopup::Revive);
        if (eng::Button* b = noThanksBtn.Get()) b->onClick.AddListener(this, &UIRevivePopup::PlayerAgain);
    }
    // Whoever only switches the object on gets the whole opening too.
    if (!showing) Open();
}

void UIRevivePopup::Show() {
    // Cleared so that OnEnable opens the popup when the activation below triggers it. If it has
    // not done so, `showing` is still false and Open runs here; without the early return the
    // opening would run and be logged twice.
    showing = false;
    if (!gameObject()->activeSelf()) {
        gameObject()->SetActive(true);
        if (showing) return;  // OnEnable opened it
    }
    Open();
}

void UIRevivePopup::Open() {
    showing = true;
    animation.Kill();
    if (eng::Transform* tf = frame.Get()) animation = PopupAnimation::Open(tf, kSwell);
    remainTime = reviveTime;
    isDead = true;
    if (eng::Image* fill = countdownSlider.Get()) fill->SetFillAmount(1);
    GAManager::LogEvent("show_revive_popup");
}

void UIRevivePopup::Update() {
    if (!isDead) return;
    if (remainTime > 0) {
        remainTime -= eng::Time::deltaTime();
        // The bar shows the share left: 4 of 10 seconds gives 0.4. A `reviveTime` of zero gives an
        // empty bar instead of a division by zero.
        if (eng::Image* fill = countdownSlider.Get())
            fill->SetFillAmount(reviveTime > 0 ? remainTime / reviveTime : 0);
        return;
    }
    // Reached on the update after the time has run out, and treated as if the player had declined.
    PlayerAgain();
}

void UIRevivePopup::Revive() {
    if (!isDead) return;
    // Stops the countdown before the ad starts, so it cannot run out meanwhile and revive the
    // player a second time.
    isDead = false;
    Close();
    // Captures nothing of the popup, which may be closed by the time the ad ends; the local player
    // is looked up at that moment. This revival passes 1 for health and mana and happens in place,
    // against 0.8 and not in place on declining.
    auto revived = [] {
        if (Player* player = Player::localPlayer.Get()) player->Revive(1, 1, true);
        GAManager::LogEvent("continue_play_with_reviving");
    };
    // With no ad to show nothing else would ever bring the player back, so
    // the refusal's revival in the village follows.
    if (!MyAdsController::Instance()->ShowRewardedAd(kRevivePlacement, revived, nullptr)) {
        RevivePlayer(0.8f, 0.8f, false);
        Defeated();
    }
}

void UIRevivePopup::PlayerAgain() {
    if (!isDead) return;
    RevivePlayer(0.8f, 0.8f, false);
    isDead = false;
    Close();
    Defeated();
}

void UIRevivePopup::Defeated() {
    GameManager* game = GameManager::Instance.Get();
    // A defeat popup with its component opens through Show, which plays the opening pop; an object
    // without one is just switched on.
    if (eng::GameObject* defeat = game != nullptr ? game->defeatPopup.Get() : nullptr) {
        if (UIDefeatPopup* popup = defeat->GetComponent<UIDefeatPopup>())
            popup->Show();
        else
            defeat->SetActive(true);
    }
    GAManager::LogEvent("continue_play_without_reviving");
}

void UIRevivePopup::RevivePlayer(float health, float mana, bool inPlace) {
    if (Player* player = Player::localPlayer.Get()) player->Revive(health, mana, inPlace);
}

void UIRevivePopup::Close() {
    if (SoundManager* sound = SoundManager::Instance.Get()) sound->PlayClickButtonSound();
    // An opening still running is stopped first, so that it does not scale the frame against the
    // shrink.
    animation.Kill();
    eng::Ref<UIRevivePopup> self(this);
    auto closed = [self] {
        if (UIRevivePopup* popup = self.Get()) {
            // Cleared only when the shrink ends, so the next activation finds it false and opens
            // afresh with a full countdown.
            popup->showing = false;
            popup->gameObject()->SetActive(false);
        }
    };
    eng::Transform* tf = frame.Get();
    if (tf == nullptr) {
        closed();
        return;
    }
    animation = PopupAnimation::Close(tf, closed, kSwell);
}
