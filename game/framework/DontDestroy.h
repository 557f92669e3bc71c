// Keep-alive singleton placed on scene objects that must outlive the first scene.
#pragma once

#include "game/framework/KeepAliveSingleton.h"

class DontDestroy : public KeepAliveSingleton<DontDestroy> {
    ENG_TYPE(DontDestroy, KeepAliveSingleton<DontDestroy>)
};
