// The player's quest state, saved whole in its own file "dataQuest.json".
#pragma once

#include <cstdint>

struct UserQuestData {
    int32_t currentQuestID = -1;
    int32_t currentKill = 0;

    template <class V>
    void Visit(V& v) {
        v("currentQuestID", currentQuestID);
        v("currentKill", currentKill);
    }
    bool operator==(const UserQuestData&) const = default;
};
