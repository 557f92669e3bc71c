// The tornado has no code of its own; this file puts its type in the game
// library, so templates that name it find it.
#include "game/skills/swords/TornadoSkill.h"
