#include "game/world/Npc.h"

void Npc::Interact() {
    if (onInteract) onInteract();
}
