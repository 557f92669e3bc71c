// Events that carry a fighter (kills, deaths seen from outside), joined in
// the scene or in code.
#pragma once

#include "engine/core/Event.h"

class Entity;

using EntityEvent = eng::Event<Entity*>;
