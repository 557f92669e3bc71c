#include "game/entities/monsters/BanditBot.h"
