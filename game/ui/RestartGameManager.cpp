#include "game/ui/RestartGameManager.h"

// The type registers itself from its header; this unit brings it into the library.
