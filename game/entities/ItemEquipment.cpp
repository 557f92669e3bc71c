/*
 * Passes freezing and unfreezing of an item on to each of its models, skipping references that no
 * longer resolve.
 */
#include "game/entities/ItemEquipment.h"

#include "game/entities/Entity.h"
#include "game/entities/ItemModel.h"

void ItemEquipment::FreezeIt(eng::Material* freezeMat) {
    for (const eng::Ref<ItemModel>& model : models)
        if (ItemModel* m = model.Get()) m->FreezeIt(freezeMat);
}

void ItemEquipment::UnFreeze() {
    for (const eng::Ref<ItemModel>& model : models)
        if (ItemModel* m = model.Get()) m->UnFreeze();
}
