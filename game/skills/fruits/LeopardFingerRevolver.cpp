#include "game/skills/fruits/LeopardFingerRevolver.h"
