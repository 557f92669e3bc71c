/*
 * Marks the component's object on Awake so that loading another scene does not destroy it.
 */
#include "game/framework/PersistAcrossScenes.h"

namespace Orvik::Utilities {

void PersistAcrossScenes::Awake() {
    eng::DontDestroyOnLoad(gameObject());
}

}  // namespace Orvik::Utilities
