#include "game/entities/Accessory.h"
