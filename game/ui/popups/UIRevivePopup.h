// The popup that follows the player's death: a five-second countdown with a
// revival on the spot for a rewarded ad, else (refusal or time out) a revival
// at 80 % in the village and the defeat popup. The player's death handler
// opens it two seconds after the death, through the game manager's
// `revivePopup`; activating the object opens it as Show does.
#pragma once

#include "engine/core/Runtime.h"
#include "engine/tween/SequenceHandle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

class UIRevivePopup : public eng::Behaviour {
    ENG_TYPE(UIRevivePopup, eng::Behaviour)
public:
    static constexpr const char* kRevivePlacement = "Watch Ads To Revive";

    // Its fill is the part of the countdown left: 1 at the start, 0 at the end.
    eng::Ref<eng::Image> countdownSlider;
    eng::Ref<eng::Button> reviveBtn;
    eng::Ref<eng::Button> noThanksBtn;
    eng::Ref<eng::Transform> frame;
    float reviveTime = 5;
    float remainTime = 0;
    // The countdown runs while set.
    bool isDead = false;

    template <class V>
    void Visit(V& v) {
        eng::Behaviour::Visit(v);
        v("countdownSlider", countdownSlider);
        v("reviveBtn", reviveBtn);
        v("noThanksBtn", noThanksBtn);
        v("frame", frame);
        v("reviveTime", reviveTime);
        v("remainTime", remainTime);
        v("isDead", isDead);
    }
    static void Operations(eng::OpTable<UIRevivePopup>& ops) {
        ops("Show", &UIRevivePopup::Show);
        ops("Revive", &UIRevivePopup::Revive);
        ops("PlayerAgain", &UIRevivePopup::PlayerAgain);
    }

    void OnEnable() override;
    void Update() override;

    // Opens the popup and starts the countdown from reviveTime.
    void Show();
    // The ad button: stops the countdown, closes, asks for the rewarded ad;
    // its reward revives the player in place with full health and mana.
    void Revive();
    // Refusal or time out: revives at 80 % in the village, closes, opens the defeat popup.
    void PlayerAgain();
    // The closing pop with the click sound; the object goes inactive after it.
    void Close();

private:
    // The open pop and the countdown, for Show and for an activation from outside.
    void Open();
    void RevivePlayer(float health, float mana, bool inPlace);
    // The defeat popup and its event, after a revival in the village.
    void Defeated();

    bool joined = false;
    // From Open until the closing pop has ended.
    bool showing = false;
    eng::SequenceHandle animation;
};
