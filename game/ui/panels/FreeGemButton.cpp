/*
 * Hands gemPack to the base class, or null when unset.
 */
#include "game/ui/panels/FreeGemButton.h"

UIFreePack* FreeGemButton::Pack() const {
    return gemPack.Get();
}
