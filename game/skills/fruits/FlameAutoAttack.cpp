#include "game/skills/fruits/FlameAutoAttack.h"
