#include "game/skills/fruits/SandAutoAttack.h"
