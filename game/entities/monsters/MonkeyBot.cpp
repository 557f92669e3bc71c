#include "game/entities/monsters/MonkeyBot.h"
