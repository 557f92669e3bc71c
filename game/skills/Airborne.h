// A fighter leaving the ground and coming back, by its own leap or lifted by
// another's skill: a fighter held on the navigation mesh by its agent (a
// monster, a rival fighter) gives the agent up while it is in the air, since
// the agent has the last word on its height, and is put back on the mesh
// where it lands, walking again. The player's capsule and gravity need
// nothing. While it is up, nothing else switches the agent back on (a stun
// ending, an order to walk). The flying kick, the stomp, the call canon's
// lift, the desert funeral and the black spiral call it.
#pragma once

#include "engine/tween/TweenHandle.h"

class Entity;

class Airborne {
public:
    static void TakeOff(Entity* fighter);
    static void Land(Entity* fighter);
    // A fighter on the mesh drops onto the mesh below it over `seconds`, then
    // lands; none for the player, whom gravity brings down.
    static eng::TweenHandle Fall(Entity* fighter, float seconds);
};
