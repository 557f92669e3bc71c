#include "game/entities/monsters/TraineeBot.h"
