// Scene-component base of the service managers that are not singletons (the
// ad-network adapters).
#pragma once

#include "game/framework/ManagerLifeCycle.h"

namespace Orvik::Utilities {

class ServiceManager : public detail::ManagerLifeCycle<eng::Behaviour> {
    ENG_TYPE_NAMED(ServiceManager, eng::Behaviour, "Orvik.Utilities.ServiceManager")

    eng::Routine StartRoutine() override;
};

}  // namespace Orvik::Utilities
