/*
 * Schedules the local notifications that call the player back: daily ones set up at the first
 * play, and reminders for free chests, spins and currency. Each goes through Schedule, which fills
 * in the texts in the current language. Reminders also pass through PushReminder, which saves the
 * id under a key made from the kind, so that CancelNotification can find it later, even after a
 * restart. The daily ones keep no id.
 */
#include "game/services/NotificationManager.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Services.h"
#include "engine/device/DeviceServices.h"
#include "engine/storage/StorageServices.h"
#include "game/services/LanguageManager.h"

void NotificationManager::Awake() {
    // The first manager keeps the slot; later ones do not replace it.
    if (!Instance) Instance = this;
}

void NotificationManager::Start() {
    if (!Instance) Instance = this;
    StartCoroutine(RequestNotificationPermission());
    // Does not wait for the player's answer: the permission routine runs on its own.
    RegisterChannel();
}

eng::Routine NotificationManager::RequestNotificationPermission() {
    eng::LocalNotifications& notifications = eng::DeviceServices::Notifications();
    notifications.RequestPermission();
    // A refusal stops nothing: the platform decides what it shows.
    while (notifications.Permission() == eng::NotificationPermission::Pending) co_await eng::NextFrame();
}

void NotificationManager::RegisterChannel() {
    eng::NotificationChannel channel;
    // Schedule puts the same id on each notification, which ties it to this channel.
    channel.id = kChannelId;
    channel.name = "Default Channel";
    channel.description = "Generic notifications";
    channel.importance = 3;
    eng::DeviceServices::Notifications().RegisterChannel(channel);
}

eng::NotificationColor NotificationManager::Color() {
    // Channels are scaled from 0-255 to 0-1; 112 becomes about 0.44.
    return {112 / 255.0f, 115 / 255.0f, 132 / 255.0f, 1.0f};
}

std::string NotificationManager::IdKey(const std::string& kind) {
    // Kind "GEM" gives "notification_GEM_id". Changing the format would lose track of ids already
    // saved.
    return eng::Format("notification_{0}_id", kind);
}

int NotificationManager::Schedule(const NotificationData& entry, eng::DateTime fireTime) {
    LanguageManager* language = LanguageManager::Instance();
    eng::LocalNotification notification;
    notification.channelId = kChannelId;
    // Texts are fixed at scheduling time, so a later language change does not reach them. Without
    // a language manager, title and text are not set.
    if (language != nullptr) {
        notification.title = language->GetTranslateString(entry.titleLanguageIndex);
        notification.text = language->GetTranslateString(entry.textLanguageIndex);
    }
    notification.fireTime = fireTime;
    notification.color = Color();
    return eng::DeviceServices::Notifications().Schedule(notification);
}

// Meant to run once: the ids are dropped, so a second call would add another full set beside the
// first.
void NotificationManager::OnFirstTimePlayGame() {
    SetupDailyRewardNotify();
    SetupDailyNotify();
}

void NotificationManager::SetupDailyRewardNotify() {
    const OfflineNotificationData* texts = data.Get();
    if (texts == nullptr) return;
    const eng::DateTime today = eng::Services::Device().LocalNow().Date();
    const auto& entries = texts->dailyRewardNotificationData;
    // Counted from today's midnight: entry 0 fires as tomorrow begins, entry 1 a day later, so the
    // list's length sets the number of days.
    for (size_t i = 0; i < entries.size(); ++i)
        Schedule(entries[i], today.AddDays(static_cast<double>(i + 1)));
}

void NotificationManager::SetupDailyNotify() {
    const OfflineNotificationData* texts = data.Get();
    if (texts == nullptr || texts->dailyNotificationData.empty()) return;
    const eng::DateTime now = eng::Services::Device().LocalNow();
    // Fires at the present time of day on each following day, with a text drawn anew, so the same
    // one may come twice.
    for (int day = 1; day <= kDailyReminderDays; ++day)
        Schedule(eng::Random::Pick(texts->dailyNotificationData), now.AddDays(day));
}

void NotificationManager::PushFreeClaimChestNotification(ChessType type, int minutes) {
    const OfflineNotificationData* texts = data.Get();
    if (texts == nullptr) return;
    // Any type but GOLDEN takes the wooden texts, yet the id is kept under the type's own name.
    const auto& entries =
        type == ChessType::GOLDEN ? texts->goldenChessNotificationData : texts->woodenChessNotificationData;
    PushReminder(entries, eng::EnumName(type),
                 eng::Services::Device().LocalNow().AddMinutes(minutes).AddSeconds(5));
}

void NotificationManager::PushFreeClaimSpinTimeNotification(SpinnerType type, int minutes) {
    const OfflineNotificationData* texts = data.Get();
    if (texts == nullptr) return;
    const auto& entries = type == SpinnerType::WOODEN_SPINNER ? texts->woodenSpinnerNotificationData
                                                              : texts->goldenSpinnerNotificationData;
    // With 30 minutes at 10:00:00 this fires at 10:30:05, just after the wait ends.
    PushReminder(entries, eng::EnumName(type),
                 eng::Services::Device().LocalNow().AddMinutes(minutes).AddSeconds(5));
}

void NotificationManager::PushFreeCurrencyNotification(Currency currency, int minutes) {
    const OfflineNotificationData* texts = data.Get();
    if (texts == nullptr) return;
    const auto& entries =
        currency == Currency::GEM ? texts->freeGemNotificationData : texts->freeGoldNotificationData;
    // Gem and gold reminders have separate keys, so one does not replace the other.
    PushReminder(entries, eng::EnumName(currency),
                 eng::Services::Device().LocalNow().AddMinutes(minutes).AddSeconds(3));
}

void NotificationManager::PushReminder(const std::vector<NotificationData>& entries, const std::string& kind,
                                       eng::DateTime fireTime) {
    // Returns before the cancel, so an earlier reminder of this kind stays scheduled.
    if (entries.empty()) {
        eng::Log::Warning("No notification texts for " + kind);
        return;
    }
    // Only the last id of a kind is kept, so an older reminder left scheduled
    // could never be cancelled and would fire after an early claim.
    CancelNotification(kind);
    const int id = Schedule(eng::Random::Pick(entries), fireTime);
    // The id exists only once Schedule returns, and without this save the reminder could not be
    // cancelled.
    eng::StorageServices::Saves().Save(IdKey(kind), static_cast<int32_t>(id));
}

void NotificationManager::CancelNotification(const std::string& kind) {
    eng::SaveStore& saves = eng::StorageServices::Saves();
    const std::string key = IdKey(kind);
    // -1 stands both for a key never saved and for one already cancelled, so repeated calls do
    // nothing.
    const int32_t id = saves.Load<int32_t>(key, -1);
    if (id == -1) return;
    saves.Save(key, static_cast<int32_t>(-1));
    eng::DeviceServices::Notifications().Cancel(id);
}
