// The analytics service's manager: its initialised flag is the gate every
// analytics call reads. On the desktop the SDK's dependencies are always
// there, so the start succeeds as soon as the base start has run.
#pragma once

#include "game/framework/SingletonServiceManager.h"

namespace Orvik::Firebase {

class FirebaseManager : public Orvik::Utilities::SingletonServiceManager<FirebaseManager> {
    ENG_TYPE_NAMED(FirebaseManager, Orvik::Utilities::SingletonServiceManager<FirebaseManager>,
                   "Orvik.Firebase.FirebaseManager")

    eng::Routine StartRoutine() override;
};

}  // namespace Orvik::Firebase
