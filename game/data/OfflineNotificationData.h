// The texts of the local notices, one list per kind of notice; read by the
// local-notification scheduler.
#pragma once

#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Serialize.h"
#include "game/data/NotificationData.h"

// Groups the notice texts by occasion, so a reader picks the list for its kind and then an entry
// from it. The lists are independent and start empty, so one without authored entries has size 0
// and a reader must allow for that before picking.
class OfflineNotificationData : public eng::Asset {
    ENG_TYPE(OfflineNotificationData, eng::Asset)

    std::vector<NotificationData> dailyRewardNotificationData;
    std::vector<NotificationData> dailyNotificationData;
    std::vector<NotificationData> woodenChessNotificationData;
    std::vector<NotificationData> goldenChessNotificationData;
    std::vector<NotificationData> woodenSpinnerNotificationData;
    std::vector<NotificationData> goldenSpinnerNotificationData;
    std::vector<NotificationData> freeGemNotificationData;
    std::vector<NotificationData> freeGoldNotificationData;

    template <class V>
    void Visit(V& v) {
        // The base asset's fields are visited first, then the lists, each under a key equal to its
        // member name.
        eng::Asset::Visit(v);
        // A list added to the class must also be named here, or the visitor never sees it and it
        // stays empty after loading.
        v("dailyRewardNotificationData", dailyRewardNotificationData);
        v("dailyNotificationData", dailyNotificationData);
        v("woodenChessNotificationData", woodenChessNotificationData);
        v("goldenChessNotificationData", goldenChessNotificationData);
        v("woodenSpinnerNotificationData", woodenSpinnerNotificationData);
        v("goldenSpinnerNotificationData", goldenSpinnerNotificationData);
        v("freeGemNotificationData", freeGemNotificationData);
        v("freeGoldNotificationData", freeGoldNotificationData);
    }
};
