// The quest records that have no source of their own register from their
// headers; including them here puts them in every program that links the
// game, so scenes and assets that carry them load.
#include "game/world/quests/MapManager.h"
#include "game/world/quests/MonterAreaScriptable.h"
