#include "game/skills/fruits/SmokeAutoAttack.h"
