// The service-manager life cycle on a singleton component (base of the
// connectivity check).
#pragma once

#include "game/framework/ManagerLifeCycle.h"
#include "game/framework/SingletonComponent.h"

namespace Orvik::Utilities {

template <class T>
class SingletonManager : public detail::ManagerLifeCycle<SingletonComponent<T>> {
public:
    void SetIsInitialized(bool value) { this->isInitialized = value; }

    eng::Routine StartRoutine() override {
        this->BeginStart("Cant start manager multiple times.");
        co_return;
    }
};

}  // namespace Orvik::Utilities
