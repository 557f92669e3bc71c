/*
 * Unlinks a worn object from its equipment before destroying it, and passes freeze and unfreeze on
 * to the model parts, skipping references that no longer resolve.
 */
#include "game/items/ItemEquipment.h"

#include "engine/core/Runtime.h"
#include "game/entities/Entity.h"
#include "game/entities/Equipment.h"
#include "game/items/ItemModel.h"

void ItemEquipment::UnEquip() {
    if (Equipment* e = equipment.Get()) {
        for (auto it = e->slots.begin(); it != e->slots.end(); ++it)
            if (it->second.Get() == this) {
                // The erased iterator must not be advanced, so the loop has to stop right here.
                e->slots.erase(it);
                break;
            }
    }
    for (const eng::Ref<ItemModel>& model : models)
        if (ItemModel* m = model.Get()) eng::Destroy(m->gameObject());
    eng::Destroy(gameObject());
}

void ItemEquipment::FreezeIt(eng::Material* freezeMat) {
    for (const eng::Ref<ItemModel>& model : models)
        if (ItemModel* m = model.Get()) m->FreezeIt(freezeMat);
}

void ItemEquipment::UnFreeze() {
    for (const eng::Ref<ItemModel>& model : models)
        if (ItemModel* m = model.Get()) m->UnFreeze();
}
