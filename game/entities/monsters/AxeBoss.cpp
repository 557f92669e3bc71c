#include "game/entities/monsters/AxeBoss.h"
