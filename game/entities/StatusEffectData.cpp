#include "game/entities/StatusEffectData.h"
