/*
 * Drives the HUD's currency numbers and the icons that fly to them. The gold, gem and coin flights
 * go through Fly, which launches copies of a template with FlyOne and, after a fixed delay, starts
 * Count on the number; the change effects call Count directly, and item flights call FlyOne alone.
 * Each currency has one Counter, whose label is set on entry and whose running count gives way to
 * the next. Work that runs later holds references and checks them, since its objects may be gone
 * by then.
 */
#include "game/ui/UIIngame.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/device/DeviceServices.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/SequenceHandle.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "game/services/SoundManager.h"

namespace {

constexpr int kMaxFlyingIcons = 10;
constexpr float kLaunchGapSeconds = 0.05f;
// Equals the burst and flight of the first icon (0.2 + 0.4 s), so the number starts to move as
// that icon lands.
constexpr float kCountDelaySeconds = 0.6f;
constexpr float kBurstSeconds = 0.2f;
constexpr float kFlySeconds = 0.4f;
constexpr float kBurstRadius = 80;
enum Sound { kNoSound, kGoldSound, kGemSound };

void SetNumber(eng::Label* label, int64_t value) {
    if (label != nullptr) label->SetText(std::to_string(value));
}

}  // namespace

float UIIngame::CountSeconds(int32_t current, int32_t target) {
    // Both values are widened first, since the difference of two int32_t values can overflow. Each
    // unit takes 0.015 s up to a limit of 1 s: a change of 20 counts for 0.3 s, one of 67 or more
    // for 1 s.
    const double distance = std::fabs(static_cast<double>(target) - static_cast<double>(current));
    return static_cast<float>(std::min(1.0, 0.015 * distance));
}

int UIIngame::FlyCount(int32_t current, int32_t target) {
    // One icon flies per unit gained, up to ten: a gain of 3 gives 3, a gain of 500 gives 10, and
    // a loss or no change gives 0. The subtraction is done in 64 bits so it cannot overflow.
    const int64_t gain = static_cast<int64_t>(target) - current;
    return static_cast<int>(std::clamp<int64_t>(gain, 0, kMaxFlyingIcons));
}

void UIIngame::SetUpController(PlayerInput* playerInput) {
    input = playerInput;
    if (eng::Button* button = jumpBtn.Get()) {
        // Removed before it is added, so binding another input later leaves one registration;
        // OnJump invokes the event of whichever input was bound last.
        button->onClick.RemoveListener(this, &UIIngame::OnJump);
        button->onClick.AddListener(this, &UIIngame::OnJump);
    }
}

void UIIngame::OnJump() {
    if (PlayerInput* bound = input.Get()) bound->jumpEvent.Invoke();
}

void UIIngame::UpdateCurrency(int32_t goldAmount, int32_t gemAmount, int32_t coinAmount) {
    SetNumber(goldTxt.Get(), goldAmount);
    SetNumber(gemTxt.Get(), gemAmount);
    SetNumber(coinTxt.Get(), coinAmount);
}

void UIIngame::Count(Counter& counter, int32_t current, int32_t target, Callback callback) {
    // The earlier count stops first, or two tweens would write different numbers to one label.
    counter.count.Kill();
    eng::Label* label = counter.label.Get();
    SetNumber(label, current);
    const float seconds = CountSeconds(current, target);
    eng::Ref<eng::Label> labelRef(label);
    auto step = [labelRef](double value) { SetNumber(labelRef.Get(), std::llround(value)); };
    counter.count = eng::Tweens::Value<double>(current, target, seconds, step)
                        .SetEase(eng::Ease::Linear)
                        .SetOwner(this)
                        .OnComplete([labelRef, target, callback] {
                            // Steps show rounded values on the way; the exact target is written at
                            // the end, before the callback can read or replace it.
                            SetNumber(labelRef.Get(), target);
                            if (callback) callback();
                        });
}

void UIIngame::GoldChangeEffect(int32_t current, int32_t target, Callback callback) {
    gold.label = goldTxt;
    Count(gold, current, target, std::move(callback));
}

void UIIngame::GemChangeEffect(int32_t current, int32_t target, Callback callback) {
    gem.label = gemTxt;
    Count(gem, current, target, std::move(callback));
}

void UIIngame::CoinChangeEffect(int32_t current, int32_t target, Callback callback) {
    coin.label = coinTxt;
    Count(coin, current, target, std::move(callback));
}

glm::vec2 UIIngame::ScreenPoint(const eng::RectTransform* rect) {
    // An unset rectangle gives the middle of the screen, so an icon still has a point to start
    // from or fly to.
    if (rect == nullptr) {
        const eng::ScreenMetrics screen = eng::DeviceServices::Info().Screen();
        return {screen.width * 0.5f, screen.height * 0.5f};
    }
    return rect->ScreenRect(nullptr).center();
}

void UIIngame::FlyOne(eng::GameObject* tpl, eng::Sprite* icon, glm::vec2 screenStart, eng::RectTransform* to,
                      float delay, int sound, Callback arrived) {
    eng::Ref<UIIngame> self(this);
    eng::Ref<eng::GameObject> tplRef(tpl);
    eng::Ref<eng::Sprite> iconRef(icon);
    eng::Ref<eng::RectTransform> toRef(to);
    // This may run well after FlyOne returns, so it looks everything up again. If the HUD or the
    // template is gone, `arrived` still runs, and a caller waiting for it can go on.
    auto launch = [self, tplRef, iconRef, screenStart, toRef, sound, arrived] {
        UIIngame* hud = self.Get();
        eng::GameObject* source = tplRef.Get();
        if (hud == nullptr || source == nullptr) {
            if (arrived) arrived();
            return;
        }
        eng::Transform* parent = hud->flyParent.Get() ? hud->flyParent.Get() : hud->transform();
        eng::GameObject* flying = eng::Instantiate(source, parent, false);
        flying->SetActive(true);
        // With no icon given the copy keeps the template's own picture, as the currency flights
        // do.
        if (eng::Sprite* sprite = iconRef.Get())
            if (auto* image = flying->GetComponent<eng::Image>()) image->sprite = sprite;
        eng::Transform* tf = flying->transform();
        tf->SetPosition(glm::vec3(screenStart, 0));
        if (SoundManager* sounds = SoundManager::Instance.Get()) {
            if (sound == kGoldSound) sounds->PlayOneCollectGoldSound();
            if (sound == kGemSound) sounds->PlayOneCollectGemSound();
        }
        // A direction from the full circle and a distance of 24 to 80 (0.3 to 1 times the radius)
        // scatter the icons before they head for the target.
        const float angle = eng::Random::Range(0.0f, 6.2831853f);
        const float radius = eng::Random::Range(0.3f, 1.0f) * kBurstRadius;
        const glm::vec2 burst = screenStart + glm::vec2(std::cos(angle), std::sin(angle)) * radius;
        // Read at launch and not when the flight was queued, so a delayed icon heads for where the
        // target is by then.
        const glm::vec2 end = ScreenPoint(toRef.Get());
        eng::Ref<eng::GameObject> flyingRef(flying);
        eng::SequenceHandle sequence = eng::Tweens::NewSequence();
        sequence.Append(eng::Tweens::Move(tf, glm::vec3(burst, 0), kBurstSeconds))
            .Append(eng::Tweens::Move(tf, glm::vec3(end, 0), kFlySeconds).SetEase(eng::Ease::InQuad))
            .AppendCallback([flyingRef, arrived] {
                if (eng::GameObject* go = flyingRef.Get()) eng::Destroy(go);
                if (arrived) arrived();
            });
    };
    if (delay <= 0)
        launch();
    else
        eng::Tweens::DelayedCall(delay, launch);
}

void UIIngame::Fly(Counter& counter, eng::GameObject* tpl, eng::Sprite* icon, eng::RectTransform* to,
                   int32_t current, int32_t target, glm::vec2 screenStart, bool collectGem,
                   Callback callback) {
    // With no template or no gain nothing flies: the count starts at once, and the callback runs
    // at its end as usual.
    const int icons = tpl != nullptr ? FlyCount(current, target) : 0;
    if (icons == 0) {
        Count(counter, current, target, std::move(callback));
        return;
    }
    // Ten icons leave from 0 to 0.45 s, so the last lands at 1.05 s, after the count has begun.
    // They carry no callback, because the caller's waits for the count and not for a landing.
    for (int i = 0; i < icons; ++i)
        FlyOne(tpl, icon, screenStart, to, kLaunchGapSeconds * static_cast<float>(i),
               collectGem ? kGemSound : kGoldSound, nullptr);
    eng::Ref<UIIngame> self(this);
    // The counter belongs to this HUD, so the plain pointer is used only after `self` is found to
    // be alive.
    Counter* which = &counter;
    eng::Tweens::DelayedCall(kCountDelaySeconds, [self, which, current, target, callback] {
        if (UIIngame* hud = self.Get()) hud->Count(*which, current, target, callback);
    });
}

void UIIngame::GoldFlyAnimate(int32_t current, int32_t target, glm::vec2 screenStart, Callback callback) {
    gold.label = goldTxt;
    Fly(gold, goldFlyTemplate.Get(), nullptr, goldIcon.Get(), current, target, screenStart, false,
        std::move(callback));
}

void UIIngame::GemFlyAnimate(int32_t current, int32_t target, glm::vec2 screenStart, Callback callback) {
    gem.label = gemTxt;
    Fly(gem, gemFlyTemplate.Get(), nullptr, gemIcon.Get(), current, target, screenStart, true,
        std::move(callback));
}

void UIIngame::CoinFlyAnimate(int32_t current, int32_t target, Callback callback) {
    coin.label = coinTxt;
    // A drop in coins is written at once, without a count; gold and gems, which go straight to
    // Fly, count down instead.
    if (target < current) {
        coin.count.Kill();
        SetNumber(coinTxt.Get(), target);
        if (callback) callback();
        return;
    }
    Fly(coin, coinFlyTemplate.Get(), nullptr, coinIcon.Get(), current, target,
        ScreenPoint(coinStartPoint.Get()), false, std::move(callback));
}

void UIIngame::ItemFlyAnimate(eng::Ref<eng::Sprite> icon, glm::vec2 screenStart, Callback callback) {
    // Without a template the callback runs immediately, so a caller that waits for the landing is
    // not held up.
    if (itemFlyTemplate.Get() == nullptr) {
        if (callback) callback();
        return;
    }
    FlyOne(itemFlyTemplate.Get(), icon.Get(), screenStart, inventoryButton.Get(), 0, kNoSound,
           std::move(callback));
}

void UIIngame::SkinFlyAnimate(eng::Ref<eng::Sprite> icon, glm::vec2 screenStart, Callback callback) {
    ItemFlyAnimate(icon, screenStart, std::move(callback));
}

void UIIngame::LoadWeapon(const std::vector<ItemType>& wornWeapons, ItemType inUse) {
    // The new list replaces the old one whole; nothing on screen is redrawn here.
    weaponButtons = wornWeapons;
    weaponButtonInUse = inUse;
}
