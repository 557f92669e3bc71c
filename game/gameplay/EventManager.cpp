#include "game/gameplay/EventManager.h"
