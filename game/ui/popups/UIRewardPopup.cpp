#include "game/ui/popups/UIRewardPopup.h"

#include "engine/core/Transform.h"
#include "engine/device/DeviceServices.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/services/LanguageManager.h"
#include "game/services/SoundManager.h"
#include "game/ui/PopupAnimation.h"

namespace {

std::string SlotText(const RewardData& reward) {
    switch (reward.type) {
        case RewardType::GOLD:
        case RewardType::GEM:
        case RewardType::COIN:
            return "x" + reward.text;
        case RewardType::REMOVE_ADS: {
            const LanguageManager* language = LanguageManager::Instance();
            return language != nullptr ? language->GetTranslateString(LanguageantIndex::remove_ads) : "";
        }
        default:
            return reward.text;
    }
}

}  // namespace

void UIRewardPopup::Awake() {
    if (eng::Button* button = closeBtn.Get()) {
        button->onClick.RemoveListener(this, &UIRewardPopup::OnClose);
        button->onClick.AddListener(this, &UIRewardPopup::OnClose);
    }
}

void UIRewardPopup::Show(const std::vector<RewardData>& rewards) {
    animation.Kill();
    gameObject()->SetActive(true);
    ClearSlots();
    slotsPos.clear();
    eng::Transform* parent = slotContainer.Get() ? slotContainer.Get() : transform();
    if (eng::GameObject* tpl = slotTemplate.Get()) {
        for (const RewardData& reward : rewards) {
            eng::GameObject* slot = eng::Instantiate(tpl, parent, false);
            slot->SetActive(true);
            if (auto* image = slot->GetComponent<eng::Image>()) image->sprite = reward.icon;
            if (auto* label = slot->GetComponentInChildren<eng::Label>()) label->SetText(SlotText(reward));
            slots.emplace_back(slot);
        }
    }
    // Until the layout has placed them the slots stand at the popup's centre.
    slotsPos.assign(rewards.size(), SlotPosition(rewards.size()));
    if (eng::Transform* tf = frame.Get()) animation = PopupAnimation::Open(tf);
    StartCoroutine(RecordSlotPositions());
}

eng::Routine UIRewardPopup::RecordSlotPositions() {
    co_await eng::NextFrame();
    for (size_t i = 0; i < slots.size() && i < slotsPos.size(); ++i) slotsPos[i] = SlotPosition(i);
}

glm::vec2 UIRewardPopup::SlotPosition(size_t index) const {
    const eng::GameObject* slot = index < slots.size() ? slots[index].Get() : nullptr;
    if (slot != nullptr)
        if (eng::RectTransform* rect = eng::RectTransform::Of(const_cast<eng::GameObject*>(slot))) {
            rect->ForceUpdate();
            return rect->ScreenRect(nullptr).center();
        }
    const eng::ScreenMetrics screen = eng::DeviceServices::Info().Screen();
    return {screen.width * 0.5f, screen.height * 0.5f};
}

void UIRewardPopup::OnClose() {
    if (SoundManager* sound = SoundManager::Instance.Get()) sound->PlayClickButtonSound();
    // Taken first: the callback may show the popup again with a new one.
    std::function<void()> run = std::move(callback);
    callback = nullptr;
    if (run) run();
    animation.Kill();
    eng::Ref<UIRewardPopup> self(this);
    auto closed = [self] {
        if (UIRewardPopup* popup = self.Get()) {
            popup->gameObject()->SetActive(false);
            popup->ClearSlots();
        }
    };
    if (eng::Transform* tf = frame.Get())
        animation = PopupAnimation::Close(tf, closed);
    else
        closed();
}

void UIRewardPopup::ClearSlots() {
    for (eng::Ref<eng::GameObject>& slot : slots)
        if (eng::GameObject* go = slot.Get()) eng::Destroy(go);
    slots.clear();
}
