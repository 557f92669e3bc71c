#include "game/gameplay/EntityComponent.h"
