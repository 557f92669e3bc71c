/*
 * Waits for the base start to finish, then runs the success handler.
 */
#include "game/services/FirebaseManager.h"

namespace Orvik::Firebase {

eng::Routine FirebaseManager::StartRoutine() {
    co_await SingletonServiceManager::StartRoutine();
    OnInitSucceedHandler();
}

}  // namespace Orvik::Firebase
