#include "game/entities/MiniBot.h"
