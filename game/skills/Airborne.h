// A leap's caster leaving the ground and coming back: a fighter held on the
// navigation mesh by its agent (a monster, a rival fighter) gives the agent up
// for the flight, since the agent has the last word on its height, and is put
// back on the mesh where it lands, walking again. The player's capsule and
// gravity need nothing. While it is up, nothing else switches the agent back
// on (a stun ending, an order to walk). The flying kick, the stomp and the
// call canon's lift call it.
#pragma once

class Entity;

class Airborne {
public:
    static void TakeOff(Entity* fighter);
    static void Land(Entity* fighter);
};
