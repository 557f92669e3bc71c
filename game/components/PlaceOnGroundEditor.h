// An authoring aid: drops each direct child of its object onto the "Ground"
// layer below it (or above it, when it is buried).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Serialize.h"

class PlaceOnGroundEditor : public eng::Behaviour {
    ENG_TYPE(PlaceOnGroundEditor, eng::Behaviour)
public:
    template <class V>
    void Visit(V& v) {
        eng::Behaviour::Visit(v);
    }

    static void Operations(eng::OpTable<PlaceOnGroundEditor>& ops);

    // A child that finds no ground within 99 units either way stays where it is.
    void SetOnGround();
};
