/*
 * Works out the status of each day slot from the days since the first start and the saved claims.
 * Start reads the start time, collects the slots and schedules the first UpdateStatus; later
 * openings recount in OnEnable. Slots hold a pointer back to the panel and call Select when tapped
 * and UpdateStatus when their countdown ends.
 */
#include "game/ui/panels/UIDailyRewardPanel.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/RewardTables.h"
#include "game/persistence/FileLoader.h"
#include "game/services/WorldTimeAPI.h"

namespace {

// The calendar's statuses are computed this long after its first start,
// once the slots have started.
constexpr double kFirstStatusDelay = 0.1;

}  // namespace

// For a start on Monday at 15:00, Monday's midnight gives -0.625, which rounds up to 0; Tuesday's
// gives 0.375, so 1; Wednesday's gives 1.375, so 2.
int32_t UIDailyRewardPanel::DayCount(eng::DateTime today, eng::DateTime start) {
    const float days = static_cast<float>((today - start).TotalDays());
    return static_cast<int32_t>(std::ceil(days));
}

eng::DateTime UIDailyRewardPanel::LoadStartTime() {
    // A saved text that does not parse is treated like a missing one. The fallback is returned but
    // not saved here.
    if (std::optional<eng::DateTime> saved = eng::DateTime::Parse(FileLoader::LoadStartPlayThisGameTime()))
        return *saved;
    return WorldTimeAPI::GetCurrentDateTime().AddMinutes(-1);
}

void UIDailyRewardPanel::Start() {
    startPlayThisGameTime = LoadStartTime();
    if (const DailyRewardData* calendar = dailyData.Get()) RewardTables::LogFaults(*calendar);
    LoadData();
    Invoke("UpdateStatus", kFirstStatusDelay);
}

void UIDailyRewardPanel::OnEnable() {
    if (buttons.First()) PopupAnimation::Join(backBtn, this, &UIDailyRewardPanel::OnClose);
    // The slots are empty until LoadData has run, and then the delayed call from Start does the
    // first count.
    if (!daySlots.empty()) UpdateStatus();
}

void UIDailyRewardPanel::Show(bool instruction) {
    fromInstruction = instruction;
    motion.Open(gameObject(), frame.Get());
}

void UIDailyRewardPanel::OnClose() {
    // Copied so that the callback uses the value from this close, even if Show changes the member
    // before the motion ends.
    const bool backToTreasure = fromInstruction;
    motion.Close(gameObject(), frame.Get(), [backToTreasure] {
        if (!backToTreasure) return;
        if (GameManager* game = GameManager::Instance.Get())
            if (eng::GameObject* treasure = game->treasurePanel.Get()) treasure->SetActive(true);
    });
}

void UIDailyRewardPanel::LoadData() {
    daySlots.clear();
    const eng::Transform* parent = container.Get();
    if (parent == nullptr) return;
    const DailyRewardData* calendar = dailyData.Get();
    for (UIDaySlot* slot : parent->gameObject()->GetComponentsInChildren<UIDaySlot>(true)) {
        const size_t index = daySlots.size();
        daySlots.emplace_back(slot);
        slot->dailyPanel = this;
        // Slots pair with calendar days by position; a slot beyond the calendar is kept in the
        // list but gets no data.
        if (calendar != nullptr && index < calendar->data.size()) slot->LoadData(calendar->data[index]);
    }
}

void UIDailyRewardPanel::UpdateStatus() {
    if (daySlots.empty()) return;
    const int32_t c = DayCount(WorldTimeAPI::Today(), startPlayThisGameTime);
    const int32_t last = static_cast<int32_t>(daySlots.size()) - 1;
    // c is zero-based, so it is also today's slot index. Once the calendar has run out it is held
    // at the last slot: with seven slots, c = 9 gives index 6.
    UIDaySlot* today = daySlots[static_cast<size_t>(std::clamp(c, 0, last))].Get();
    if (today != nullptr) {
        if (eng::Transform* marker = arrow.Get()) {
            const glm::vec3 at = marker->position();
            // Only x changes, so the arrow slides along the row at its own height and depth.
            marker->SetPosition({today->transform()->position().x, at.y, at.z});
        }
        Select(today);
    }
    for (size_t i = 0; i < daySlots.size(); ++i) {
        UIDaySlot* slot = daySlots[i].Get();
        if (slot == nullptr) continue;
        const int32_t day = static_cast<int32_t>(i) + 1;
        DayRewardStatus status = DayRewardStatus::LONG_TIME_CLAIM;
        // A saved claim wins over the date tests. With c = 2, unclaimed days 1 to 3 are claimable,
        // day 4 counts down and days 5 to 7 stay locked.
        if (FileLoader::LoadDailyRewardClaimStatus(day))
            status = DayRewardStatus::CLAIMED;
        else if (day <= c + 1)
            status = DayRewardStatus::CLAIMABLE;
        else if (day == c + 2)
            status = DayRewardStatus::NEXT_TIME_CLAIM;
        slot->LoadStatus(status, c + 1);
    }
}

void UIDailyRewardPanel::Select(UIDaySlot* selected) {
    for (const eng::Ref<UIDaySlot>& ref : daySlots)
        if (UIDaySlot* slot = ref.Get()) {
            if (slot == selected)
                slot->OnSelect();
            else
                slot->UnSelect();
        }
    // Null clears every slot's frame and leaves the reward view as it was.
    if (selected == nullptr) return;
    if (UIRewardView* view = dayRewardView.Get()) view->LoadData(selected->data.slots);
}

int32_t UIDailyRewardPanel::GetClaimedDay() const {
    const DailyRewardData* calendar = dailyData.Get();
    if (calendar == nullptr) return 0;
    // Counts over the calendar and the save store, not the slots, so it needs no earlier LoadData.
    int32_t claimed = 0;
    for (int32_t day = 1; day <= static_cast<int32_t>(calendar->data.size()); ++day)
        if (FileLoader::LoadDailyRewardClaimStatus(day)) ++claimed;
    return claimed;
}

bool UIDailyRewardPanel::IsClaimable() {
    // A year this early means the start time was not loaded yet, so the check also works before
    // Start has run.
    if (startPlayThisGameTime.Year() <= 1999) startPlayThisGameTime = LoadStartTime();
    const int32_t c = DayCount(WorldTimeAPI::Today(), startPlayThisGameTime);
    for (int32_t day = 1; day <= c; ++day)
        if (!FileLoader::LoadDailyRewardClaimStatus(day)) return true;
    return false;
}
