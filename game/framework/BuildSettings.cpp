// Loaded by type name from the resources; this file registers the type.
#include "game/framework/BuildSettings.h"
