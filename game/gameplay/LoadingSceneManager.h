// A marker component of the loading scene; it holds nothing and does nothing.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Serialize.h"

class LoadingSceneManager : public eng::Behaviour {
    ENG_TYPE(LoadingSceneManager, eng::Behaviour)
};
