#include "game/items/Accessory.h"
