#include "game/entities/rivals/FakePlayerEquipment.h"
