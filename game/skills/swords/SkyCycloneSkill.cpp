#include "game/skills/swords/SkyCycloneSkill.h"
