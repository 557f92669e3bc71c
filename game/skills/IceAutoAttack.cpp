#include "game/skills/IceAutoAttack.h"
