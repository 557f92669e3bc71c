#include "game/entities/MonkeyBot.h"
