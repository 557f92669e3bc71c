// A leap's caster leaving the ground and coming back: a fighter held on the
// navigation mesh by its agent (a monster, a rival fighter) gives the agent up
// for the flight, since the agent has the last word on its height, and is put
// back on the mesh where it lands, walking again. The player's capsule and
// gravity need nothing. The flying kick and the stomp call it.
#pragma once

class Entity;

class Airborne {
public:
    static void TakeOff(Entity* fighter);
    static void Land(Entity* fighter);
};
