#include "game/skills/LightAutoAttack.h"
