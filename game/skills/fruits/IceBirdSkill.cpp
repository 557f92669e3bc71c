#include "game/skills/fruits/IceBirdSkill.h"
