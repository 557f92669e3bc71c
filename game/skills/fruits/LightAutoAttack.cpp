#include "game/skills/fruits/LightAutoAttack.h"
