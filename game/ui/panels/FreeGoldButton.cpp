/*
 * Hands goldPack to the base button, or null when it is unset.
 */
#include "game/ui/panels/FreeGoldButton.h"

UIFreePack* FreeGoldButton::Pack() const {
    return goldPack.Get();
}
