#include "game/entities/AxeBoss.h"
