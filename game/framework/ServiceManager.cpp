/*
 * Supplies the base start routine, which enters the starting state and throws if the manager has
 * already succeeded.
 */
#include "game/framework/ServiceManager.h"

namespace Orvik::Utilities {

eng::Routine ServiceManager::StartRoutine() {
    BeginStart("Cant start manager multiple times");
    co_return;
}

}  // namespace Orvik::Utilities
