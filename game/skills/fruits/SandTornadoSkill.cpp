#include "game/skills/fruits/SandTornadoSkill.h"
