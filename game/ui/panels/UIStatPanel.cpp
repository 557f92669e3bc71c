/*
 * Spends stat points and grants refunds on the local player's PlayerLevel, then redraws from it.
 * LoadData is the centre: Show, a spend and a completed refund all run it, and it looks up the
 * level first because the drawing helpers read the cached playerLevel directly. Typed text passes
 * through ParseAmount into plusAmount, which LoadData writes back into the field. The video refund
 * has its own path: a watched ad raises refundProgress and starts a cooldown that Update displays
 * and lifts.
 */
#include "game/ui/panels/UIStatPanel.h"

#include <charconv>
#include <limits>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/data/GameConfig.h"
#include "game/entities/Equipment.h"
#include "game/framework/GameSettings.h"
#include "game/gameplay/GameManager.h"
#include "game/items/Weapon.h"
#include "game/online/RewardedOffer.h"
#include "game/persistence/FileLoader.h"
#include "game/persistence/FileSaver.h"
#include "game/player/Player.h"
#include "game/player/PlayerLevel.h"
#include "game/services/GAManager.h"

namespace {

void StatPanelSetInteractable(const eng::Ref<eng::Button>& button, bool value) {
    if (eng::Button* b = button.Get()) b->SetInteractable(value);
}

std::string StatPanelProgressText(int32_t progress) {
    return eng::Format("{0}/{1}", progress, GameConfig::refundStatVideo);
}

}  // namespace

// Strips outer spaces and one sign, then insists on digits alone: " +12 " gives 12, while "1 2",
// "--3" and a lone "-" give none.
std::optional<int64_t> UIStatPanel::ParseAmount(const std::string& text) {
    std::string_view digits = text;
    while (!digits.empty() && digits.front() == ' ') digits.remove_prefix(1);
    while (!digits.empty() && digits.back() == ' ') digits.remove_suffix(1);
    bool negative = false;
    if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) {
        negative = digits.front() == '-';
        digits.remove_prefix(1);
    }
    if (digits.empty()) return std::nullopt;
    for (char c : digits)
        if (c < '0' || c > '9') return std::nullopt;
    int64_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The error is tested as well as the value, because from_chars leaves value at 0 when the
    // digits overflow even 64 bits. The sign was cut off earlier, so "-3000000000" arrives as
    // 3000000000 and is clamped to the 32-bit minimum.
    if (error == std::errc::result_out_of_range || value > std::numeric_limits<int32_t>::max())
        return negative ? std::numeric_limits<int32_t>::min() : std::numeric_limits<int32_t>::max();
    if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return negative ? -value : value;
}

void UIStatPanel::OnEnable() {
    // OnEnable runs again each time the panel is activated; the guard keeps the listeners below
    // from being added twice.
    if (!buttons.First()) return;
    using PopupAnimation::Click;
    // Each plays the click sound itself, before it acts.
    PopupAnimation::Join(defensePlusBtn, this, &UIStatPanel::PlusDefense, Click::Silent);
    PopupAnimation::Join(meleePlusBtn, this, &UIStatPanel::PlusMelee, Click::Silent);
    PopupAnimation::Join(swordPlusBtn, this, &UIStatPanel::PlusSword, Click::Silent);
    PopupAnimation::Join(fruitPlusBtn, this, &UIStatPanel::PlusFruit, Click::Silent);
    PopupAnimation::Join(refundGemBtn, this, &UIStatPanel::RefundByGem, Click::Silent);
    PopupAnimation::Join(refundVideoBtn, this, &UIStatPanel::RefundByWatchVideo, Click::Silent);
    PopupAnimation::Join(closeBtn, this, &UIStatPanel::Close, Click::Silent);
    if (eng::InputField* field = plusAmountTxt.Get())
        field->onValueChanged.AddListener([self = eng::Ref<UIStatPanel>(this)](std::string text) {
            if (UIStatPanel* panel = self.Get()) panel->OnChangePlusAmount(text);
        });
    // OnDestroy undoes this with Leave.
    redraw.Join(this, &UIStatPanel::LoadData);
}

void UIStatPanel::OnDestroy() {
    redraw.Leave();
}

// Looks the level up when first needed and again whenever the Ref is empty, so a panel enabled
// before the player exists still finds it later. The result is null when there is no local player
// or its level is not a PlayerLevel.
PlayerLevel* UIStatPanel::LocalLevel() {
    if (!playerLevel)
        if (Player* player = Player::localPlayer.Get())
            playerLevel = dynamic_cast<PlayerLevel*>(player->level.Get());
    return playerLevel.Get();
}

void UIStatPanel::Show() {
    // Must precede LoadData, which copies plusAmount into the input field; each opening thus
    // starts from 1 instead of the last typed amount.
    plusAmount = 1;
    LoadData();
    motion.style = PopupAnimation::Style::Target(targetScale);
    motion.Open(gameObject(), frame.Get());
}

void UIStatPanel::Close() {
    motion.style = PopupAnimation::Style::Target(targetScale);
    // A close that the motion turns down ends here, without a sound and without raising
    // onCloseAction.
    if (!motion.Close(gameObject(), frame.Get())) return;
    PopupAnimation::PlayClickSound();
    onCloseAction.Invoke();
}

void UIStatPanel::LoadData() {
    LocalLevel();
    // Setting the text runs the change handler when the text differs.
    if (eng::InputField* field = plusAmountTxt.Get()) field->SetText(std::to_string(plusAmount));
    UpdateStat();
    // Needed even after SetText above: when the amount is unchanged, the handler does not run, yet
    // the points may have changed. After spending 5 of 7 points the field still says 5, and this
    // call checks that 5 against the 2 left.
    UpdatePlusAmount();
    // The saved count replaces the one in memory, so a changed refundProgress has to be saved
    // before LoadData runs.
    refundProgress = FileLoader::LoadRefundWatchVideoProgress();
    ShowVideoProgress();
    if (eng::Label* price = refundGemPriceTxt.Get())
        price->SetText(std::to_string(GameConfig::refundStatGem));
    const PlayerLevel* level = playerLevel.Get();
    PopupAnimation::SetText(
        availablePointTxt.Get(),
        eng::Format(kPointsFormat, LanguageManager::Translate(LanguageantIndex::available_points),
                    level != nullptr ? level->availablePoint() : 0));
    const bool refundable = level != nullptr && level->CanRefund();
    SetRefundButton(refundGemBtn, gemIcon, refundable);
    // This ignores the cooldown; while one is running, Update disables the video button again on
    // its next pass.
    SetRefundButton(refundVideoBtn, adsIcon, refundable);
}

// Follows player, gear, weapon and mastery, and any missing link gives no type and a bonus of 0.
// The player on the level's own object is preferred, with the local player as the fallback.
std::optional<ItemType> UIStatPanel::BonusType(int32_t& bonus) const {
    bonus = 0;
    const PlayerLevel* level = playerLevel.Get();
    const Player* player = level != nullptr ? level->GetComponent<Player>() : nullptr;
    if (player == nullptr) player = Player::localPlayer.Get();
    const Equipment* gear = player != nullptr ? player->equipment.Get() : nullptr;
    const Weapon* weapon = gear != nullptr ? gear->weaponInUse() : nullptr;
    const Level* mastery = weapon != nullptr ? weapon->masteryLevel.Get() : nullptr;
    if (mastery == nullptr) return std::nullopt;
    // The division cuts down: mastery 10 gives 3, and mastery 2 gives 0, which UpdateStat then
    // leaves out of the text.
    bonus = MasteryBonus(mastery->current);
    return gear->weaponTypeInUse;
}

void UIStatPanel::UpdateStat() {
    const PlayerLevel* level = playerLevel.Get();
    if (level == nullptr) return;
    int32_t bonus = 0;
    const std::optional<ItemType> type = BonusType(bonus);
    // An empty type equals no stat, so without a weapon no row gets a bonus. With a sword in use
    // at mastery 10, sword level 5 reads "Lv.5 (+3)" and the other rows show their level alone.
    auto bonusOf = [&](ItemType stat) {
        return type == stat && bonus >= 1 ? eng::Format(kBonusFormat, bonus) : std::string();
    };
    if (eng::Label* text = defenseLevelTxt.Get()) text->SetText(eng::Format("Lv.{0}", level->defenseLevel()));
    const std::pair<eng::Label*, std::pair<int, ItemType>> stats[] = {
        {meleeLevelTxt.Get(), {level->meleeLevel(), ItemType::FIGHTING}},
        {swordLevelTxt.Get(), {level->swordLevel(), ItemType::SWORD}},
        {fruitLevelTxt.Get(), {level->fruitLevel(), ItemType::FRUIT}},
    };
    for (const auto& [label, stat] : stats)
        if (label != nullptr) label->SetText(eng::Format("Lv.{0} {1}", stat.first, bonusOf(stat.second)));
}

void UIStatPanel::UpdatePlusAmount() {
    if (const eng::InputField* field = plusAmountTxt.Get()) OnChangePlusAmount(field->text());
}

void UIStatPanel::OnChangePlusAmount(const std::string& text) {
    const std::optional<int64_t> typed = ParseAmount(text);
    // Text that is no number, such as a field just cleared for retyping, leaves both the last
    // amount and the buttons as they were.
    if (!typed) return;
    // Nothing but a whole number of at least one is spent: a smaller one
    // would lower a stat and mint points.
    if (*typed < 1) {
        SetPlusButtons(false);
        return;
    }
    // The cast loses nothing, since ParseAmount has already clamped the number to 32 bits. An
    // amount beyond the points is stored too; it merely disables the buttons.
    plusAmount = static_cast<int32_t>(*typed);
    const PlayerLevel* level = playerLevel.Get();
    SetPlusButtons(level != nullptr && level->CanPlus(plusAmount));
}

void UIStatPanel::SetPlusButtons(bool enabled) {
    for (const eng::Ref<eng::Button>* button : {&defensePlusBtn, &meleePlusBtn, &swordPlusBtn, &fruitPlusBtn})
        StatPanelSetInteractable(*button, enabled);
}

void UIStatPanel::ShowVideoProgress() {
    if (eng::Label* text = refundVideoPriceTxt.Get()) text->SetText(StatPanelProgressText(refundProgress));
}

void UIStatPanel::SetRefundButton(const eng::Ref<eng::Button>& button, const eng::Ref<eng::Image>& icon,
                                  bool enabled) {
    eng::Button* b = button.Get();
    if (b != nullptr) b->SetInteractable(enabled);
    // The icon is a separate image, so it is tinted here to match the button's disabled look.
    // Without a button there is no disabled colour to borrow, and the icon stays white.
    if (eng::Image* image = icon.Get())
        image->SetColor(enabled || b == nullptr ? glm::vec4(1) : b->colors.disabledColor);
}

void UIStatPanel::Update() {
    eng::Button* video = refundVideoBtn.Get();
    // A hidden button needs no redraw. The cooldown is an end time rather than a counter, so it
    // still runs down while the panel is closed.
    if (video == nullptr || !video->gameObject()->activeInHierarchy()) return;
    const double now = eng::Time::time();
    if (now > cooldownEnd) {
        ShowVideoProgress();
        const PlayerLevel* level = playerLevel.Get();
        SetRefundButton(refundVideoBtn, adsIcon, level != nullptr && level->CanRefund());
        return;
    }
    if (eng::Label* text = refundVideoPriceTxt.Get())
        text->SetText(eng::Format("{0}s", static_cast<int64_t>(cooldownEnd - now)));
    SetRefundButton(refundVideoBtn, adsIcon, false);
}

// Shared path of the four plus buttons; the member pointer picks the stat to raise. The final
// LoadData refreshes the levels, the points and the state of the buttons.
void UIStatPanel::Plus(void (PlayerLevel::*add)(int)) {
    PopupAnimation::PlayClickSound();
    PlayerLevel* level = LocalLevel();
    // The buttons are disabled past the points; the operation keeps to them too.
    if (level == nullptr || !level->CanPlus(plusAmount)) return;
    (level->*add)(plusAmount);
    LoadData();
}

void UIStatPanel::PlusDefense() {
    Plus(&PlayerLevel::PlusDefense);
}

void UIStatPanel::PlusMelee() {
    Plus(&PlayerLevel::PlusMelee);
}

void UIStatPanel::PlusSword() {
    Plus(&PlayerLevel::PlusSword);
}

void UIStatPanel::PlusFruit() {
    Plus(&PlayerLevel::PlusFruit);
}

void UIStatPanel::RefundByGem() {
    PopupAnimation::PlayClickSound();
    GameManager* game = GameManager::Instance.Get();
    PlayerLevel* level = LocalLevel();
    // Both are checked before any gems are taken, so nobody pays when there is no level to refund.
    if (game == nullptr || level == nullptr) return;
    // A refusal shows the wallet's own warning.
    if (!game->AddGem(-GameConfig::refundStatGem, true)) return;
    level->Refund();
    LoadData();
    Orvik::Firebase::Analytics::GAManager::LogEvent("spend_virtual_currency",
                                                    std::vector<std::pair<std::string, std::string>>{
                                                        {"virtual_currency_name", "gem"},
                                                        {"value", std::to_string(GameConfig::refundStatGem)},
                                                        {"source", "refund_stat"},
                                                    });
}

void UIStatPanel::RefundByWatchVideo() {
    PopupAnimation::PlayClickSound();
    // The ad may finish after the panel is destroyed; the Ref then reads null and the reward step
    // is skipped.
    eng::Ref<UIStatPanel> self(this);
    RewardedOffer::Ask(kAdPlacement, "", kAdSuccessItem, [self] {
        if (UIStatPanel* panel = self.Get()) panel->OnRewardedVideo();
    });
}

void UIStatPanel::OnRewardedVideo() {
    const Orvik::GameSettings* settings = Orvik::GameSettings::Instance();
    // Without game settings the wait falls back to 30 seconds.
    cooldownEnd = eng::Time::time() + (settings != nullptr ? settings->watchRewardAdCooldown : 30.0f);
    ++refundProgress;
    // With a limit of 3, the first two videos only raise the count, and the third resets it to 0
    // and refunds the stats.
    if (refundProgress >= GameConfig::refundStatVideo) {
        refundProgress = 0;
        if (PlayerLevel* level = LocalLevel()) level->Refund();
        // Saved ahead of LoadData, which would otherwise read the old count back from the file and
        // undo the reset.
        FileSaver::SaveRefundWatchVideoProgress(refundProgress);
        LoadData();
    }
    ShowVideoProgress();
    FileSaver::SaveRefundWatchVideoProgress(refundProgress);
}
