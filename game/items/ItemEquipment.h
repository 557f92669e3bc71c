// The worn object of an equipped item with its model parts, which the
// equipment places on the body's attachment points. The freeze look and the
// dissolve reach the item's models through it; the owned item it wears is
// the inventory slot's record.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Serialize.h"
#include "engine/render/Material.h"
#include "game/entities/Entity.h"
#include "game/items/ItemModel.h"

class Entity;
class Equipment;
class ItemModel;
struct Item;

class ItemEquipment : public eng::Behaviour {
    ENG_TYPE(ItemEquipment, eng::Behaviour)
public:
    eng::Ref<Entity> entity;
    eng::Ref<Equipment> equipment;
    std::vector<eng::Ref<ItemModel>> models;
    // The owned item, shared with its inventory slot; set by the equipment.
    std::shared_ptr<Item> item;

    template <class V>
    void Visit(V& v) {
        eng::Behaviour::Visit(v);
        v("entity", entity);
        v("equipment", equipment);
        v("models", models);
    }

    // Takes the item off: out of the equipment's slots, then its model parts
    // (which sit on the body's points) and its own object are destroyed.
    virtual void UnEquip();

    void FreezeIt(eng::Material* freezeMat);
    void UnFreeze();
};

// The entity and its parts refer to each other; see the end of Entity.h.
#include "game/entities/Entity.h"
