// An event that carries a fighter and a number, for the scene's use.
#pragma once

#include <cstdint>

#include "engine/core/Event.h"

class Entity;

using EntityIntEvent = eng::Event<Entity*, int32_t>;
