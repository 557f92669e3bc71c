// Keeps its object across scene loads; nothing more (a copy in a later scene survives too).
#pragma once

#include "engine/core/Runtime.h"

namespace Orvik::Utilities {

class PersistAcrossScenes : public eng::Behaviour {
    ENG_TYPE_NAMED(PersistAcrossScenes, eng::Behaviour, "Orvik.Utilities.PersistAcrossScenes")

    void Awake() override;
};

}  // namespace Orvik::Utilities
