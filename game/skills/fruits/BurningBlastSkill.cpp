#include "game/skills/fruits/BurningBlastSkill.h"
