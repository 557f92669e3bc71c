#include "game/skills/fruits/RumbleAutoAttack.h"
