#include "game/entities/monsters/MiniBot.h"
