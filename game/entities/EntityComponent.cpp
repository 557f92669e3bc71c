#include "game/entities/EntityComponent.h"
