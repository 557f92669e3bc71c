// Scenes create this component by name; this file registers the type.
#include "game/gameplay/LoadingSceneManager.h"
