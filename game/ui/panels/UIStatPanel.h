// The stat panel: the four stats of the local player with the bonus the
// mastery of the weapon in use adds (shown here, applied elsewhere), the
// points left, plus buttons that spend the typed amount, and a full refund
// for gems or for rewarded videos watched one at a time with a cooldown.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "game/data/GameEnums.h"
#include "game/ui/PopupAnimation.h"

class PlayerLevel;

class UIStatPanel : public eng::Behaviour {
    ENG_TYPE(UIStatPanel, eng::Behaviour)
public:
    static constexpr const char* kAdPlacement = "Refund By Watch Video";
    static constexpr const char* kAdSuccessItem = "Refund Stats";
    static constexpr const char* kBonusFormat = "(<color=#52E225>+{0}</color>)";
    static constexpr const char* kPointsFormat = "{0}: <color=#C43D23>{1}</color>";

    eng::Ref<eng::Transform> frame;
    eng::Ref<eng::Button> defensePlusBtn, meleePlusBtn, swordPlusBtn, fruitPlusBtn;
    eng::Ref<eng::Button> refundVideoBtn, refundGemBtn, closeBtn;
    eng::Ref<eng::Label> defenseLevelTxt, meleeLevelTxt, swordLevelTxt, fruitLevelTxt;
    eng::Ref<eng::Label> availablePointTxt, refundVideoPriceTxt, refundGemPriceTxt;
    float targetScale = 0.9f;
    eng::Ref<eng::Image> adsIcon, gemIcon;
    eng::Ref<eng::InputField> plusAmountTxt;
    eng::Ref<PlayerLevel> playerLevel;
    // Videos watched toward the next refund.
    int32_t refundProgress = 0;
    // Always at least 1: a typed amount below 1 is never taken.
    int32_t plusAmount = 1;
    // Game time until which the video refund is locked; not saved.
    double cooldownEnd = 0;
    // When closing starts.
    eng::Event<> onCloseAction;

    template <class V>
    void Visit(V& v) {
        eng::Behaviour::Visit(v);
        v("frame", frame);
        v("defensePlusBtn", defensePlusBtn);
        v("meleePlusBtn", meleePlusBtn);
        v("swordPlusBtn", swordPlusBtn);
        v("fruitPlusBtn", fruitPlusBtn);
        v("refundVideoBtn", refundVideoBtn);
        v("refundGemBtn", refundGemBtn);
        v("closeBtn", closeBtn);
        v("defenseLevelTxt", defenseLevelTxt);
        v("meleeLevelTxt", meleeLevelTxt);
        v("swordLevelTxt", swordLevelTxt);
        v("fruitLevelTxt", fruitLevelTxt);
        v("availablePointTxt", availablePointTxt);
        v("refundVideoPriceTxt", refundVideoPriceTxt);
        v("refundGemPriceTxt", refundGemPriceTxt);
        v("targetScale", targetScale);
        v("adsIcon", adsIcon);
        v("gemIcon", gemIcon);
        v("plusAmountTxt", plusAmountTxt);
        v("onCloseAction", onCloseAction);
    }
    static void Operations(eng::OpTable<UIStatPanel>& ops) {
        ops("Show", &UIStatPanel::Show);
        ops("Close", &UIStatPanel::Close);
    }

    void OnEnable() override;
    void OnDestroy() override;
    void Update() override;

    void Show();
    void Close();
    void LoadData();
    void PlusDefense();
    void PlusMelee();
    void PlusSword();
    void PlusFruit();
    void RefundByGem();
    void RefundByWatchVideo();
    void OnChangePlusAmount(const std::string& text);

    // The typed text as a whole number; none when it is no number, and a
    // number too long for 32 bits reads as the largest of its sign.
    static std::optional<int64_t> ParseAmount(const std::string& text);
    // The bonus the mastery of the weapon in use adds to its own stat: a
    // third of the mastery level, cut to a whole number.
    static int32_t MasteryBonus(int32_t masteryLevel) { return masteryLevel / 3; }

private:
    PlayerLevel* LocalLevel();
    void UpdateStat();
    void UpdatePlusAmount();
    void SetPlusButtons(bool enabled);
    void ShowVideoProgress();
    void SetRefundButton(const eng::Ref<eng::Button>& button, const eng::Ref<eng::Image>& icon, bool enabled);
    // Adds `plusAmount` to one stat, then reloads.
    void Plus(void (PlayerLevel::*add)(int));
    void OnRewardedVideo();
    // The stat that the bonus of the weapon in use belongs to, if any.
    std::optional<ItemType> BonusType(int32_t& bonus) const;

    PopupAnimation::JoinOnce buttons;
    PopupAnimation::Motion motion{PopupAnimation::Style::Target(0.9f)};
    PopupAnimation::LanguageRedraw redraw;
};
