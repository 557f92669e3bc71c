#include "game/entities/TraineeBot.h"
