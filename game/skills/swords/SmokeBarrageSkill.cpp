#include "game/skills/swords/SmokeBarrageSkill.h"
