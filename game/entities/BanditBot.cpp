#include "game/entities/BanditBot.h"
