#include "game/skills/fruits/SmokeBlastSkill.h"
