#include "game/entities/Weapon.h"

#include "game/entities/Entity.h"
