// The game event logger's saved record: checkpoints already logged and the
// first launch, taken from the device clock (the network time may not be in yet).
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/Services.h"

struct LogFirebaseData {
    std::vector<int32_t> checkpointData;
    eng::DateTime loginAppFirstTime = eng::Services::Device().LocalNow();

    template <class V>
    void Visit(V& v) {
        v("checkpointData", checkpointData);
        v("loginAppFirstTime", loginAppFirstTime);
    }
    bool operator==(const LogFirebaseData&) const = default;
};
