// Scenes create this component by name; this file registers the type.
#include "game/framework/DontDestroyPlayer.h"
