#include "game/entities/FakePlayerEquipment.h"
