// Desktop reachability: reachable while any network interface other than
// loopback is up and running with an address.
#pragma once

#include "engine/net/NetworkReachability.h"

namespace eng {

class InterfaceReachability final : public NetworkReachability {
public:
    bool IsReachable() override;
};

}  // namespace eng
