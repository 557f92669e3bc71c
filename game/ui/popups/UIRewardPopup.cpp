/*
 * Shows the granted rewards and reports where their slots stand on the screen. Show fills the view
 * and gives every reward a provisional position, and a coroutine measures the real ones a frame
 * later. Close measures once more, runs the callback while the popup is still open, and only then
 * starts the closing motion.
 */
#include "game/ui/popups/UIRewardPopup.h"

#include "engine/core/GameObject.h"
#include "engine/device/DeviceServices.h"
#include "engine/ui/RectTransform.h"

void UIRewardPopup::OnEnable() {
    // Each activation comes through here; joining the buttons again would run Close more than once
    // per tap.
    if (!buttons.First()) return;
    using PopupAnimation::Click;
    PopupAnimation::Join(closeBtn, this, &UIRewardPopup::Close, Click::Silent);
    PopupAnimation::Join(frameBtn, this, &UIRewardPopup::Close, Click::Silent);
}

void UIRewardPopup::Show(const std::vector<RewardData>& rewards) {
    ++shows;
    motion.Open(gameObject(), frame.Get());
    if (UIRewardView* list = view.Get()) list->LoadData(rewards);
    // The index one past the last reward names no slot while the view holds no more slots than
    // rewards: with 3 of each, index 3 gives the screen's centre for all three entries.
    slotsPos.assign(rewards.size(), SlotPosition(rewards.size()));
    StartCoroutine(RecordSlotPositions());
}

void UIRewardPopup::SetCallback(std::function<void()> action) {
    callback = std::move(action);
}

eng::Routine UIRewardPopup::RecordSlotPositions() {
    co_await eng::NextFrame();
    RecordNow();
}

void UIRewardPopup::RecordNow() {
    const UIRewardView* list = view.Get();
    const size_t count = list != nullptr ? list->slots.size() : 0;
    // Bounded by both lists; an empty slot keeps the position it had.
    for (size_t i = 0; i < count && i < slotsPos.size(); ++i)
        if (list->slots[i]) slotsPos[i] = SlotPosition(i);
}

glm::vec2 UIRewardPopup::SlotPosition(size_t index) const {
    const UIRewardView* list = view.Get();
    const UIRewardSlot* slot =
        list != nullptr && index < list->slots.size() ? list->slots[index].Get() : nullptr;
    if (slot != nullptr)
        if (eng::RectTransform* rect =
                eng::RectTransform::Of(const_cast<UIRewardSlot*>(slot)->gameObject())) {
            rect->ForceUpdate();
            return rect->ScreenRect(nullptr).center();
        }
    const eng::ScreenMetrics screen = eng::DeviceServices::Info().Screen();
    return {screen.width * 0.5f, screen.height * 0.5f};
}

void UIRewardPopup::Close() {
    // Returning before the callback is taken keeps a second tap, or a Close on a hidden popup,
    // from spending it.
    if (motion.Closing() || !gameObject()->activeSelf()) return;
    // The frame has come to rest by now: the flights start where the slots are seen.
    RecordNow();
    // Taken first: the callback may show the popup again with a new one,
    // which then stays open.
    std::function<void()> run = std::move(callback);
    callback = nullptr;
    // Show raises the count, so 1 before the callback and 2 after it means the popup was shown
    // again, and the closing motion must not start.
    const int shown = shows;
    if (run) run();
    if (shows != shown) return;
    motion.Close(gameObject(), frame.Get());
}
