// The player's keep-alive singleton: as DontDestroy, with its own slot.
#pragma once

#include "game/framework/KeepAliveSingleton.h"

class DontDestroyPlayer : public KeepAliveSingleton<DontDestroyPlayer> {
    ENG_TYPE(DontDestroyPlayer, KeepAliveSingleton<DontDestroyPlayer>)
};
