#include "game/skills/fruits/IceAutoAttack.h"
