// Schedules the game's local notifications: the daily-reward calendar and a
// year of come-back reminders on the first play, and a reminder for the
// moment a free chest, spin or pack is ready again, its id saved so the store
// and the panels can cancel it. Fire times follow the device clock.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/device/LocalNotification.h"
#include "game/data/GameEnums.h"
#include "game/data/OfflineNotificationData.h"

class NotificationManager : public eng::Behaviour {
    ENG_TYPE(NotificationManager, eng::Behaviour)
public:
    static constexpr const char* kChannelId = "channel_id";
    static constexpr int kDailyReminderDays = 365;

    // The first instance created.
    static inline eng::Ref<NotificationManager> Instance;

    eng::Ref<OfflineNotificationData> data;

    template <class V>
    void Visit(V& v) {
        eng::Behaviour::Visit(v);
        v("data", data);
    }
    static void Operations(eng::OpTable<NotificationManager>& ops) {
        ops("OnFirstTimePlayGame", &NotificationManager::OnFirstTimePlayGame);
    }

    void Awake() override;
    void Start() override;

    // Joined in the scene to the game manager's first-play event.
    void OnFirstTimePlayGame();
    void SetupDailyRewardNotify();
    void SetupDailyNotify();

    void PushFreeClaimChestNotification(ChessType type, int minutes);
    void PushFreeClaimSpinTimeNotification(SpinnerType type, int minutes);
    void PushFreeCurrencyNotification(Currency currency, int minutes);
    // `kind` is the enumerator name ("WOODEN", "GOLD", ...).
    void CancelNotification(const std::string& kind);

    eng::Routine RequestNotificationPermission();

    // "notification_{0}_id" with the kind's enumerator name.
    static std::string IdKey(const std::string& kind);
    // 112, 115, 132 of 255, opaque.
    static eng::NotificationColor Color();

private:
    static void RegisterChannel();
    // Schedules one entry's translated texts; the platform's id.
    static int Schedule(const NotificationData& entry, eng::DateTime fireTime);
    // A random entry of `entries` as the reminder of `kind`, replacing the
    // one saved before.
    void PushReminder(const std::vector<NotificationData>& entries, const std::string& kind,
                      eng::DateTime fireTime);
};
