/*
 * Puts a skin's parts on the owner's body, removes them, and swaps their materials for the freeze
 * look. Equip reaches the attachment points through the entity's equipment, so entity has to be
 * set first.
 */
#include "game/items/Skin.h"

#include "engine/core/Runtime.h"
#include "game/entities/Equipment.h"

void Skin::Equip() {
    Entity* owner = entity.Get();
    Equipment* equipment = owner != nullptr ? owner->equipment.Get() : nullptr;
    for (const eng::Ref<SkinModel>& ref : models) {
        SkinModel* model = ref.Get();
        if (model == nullptr) continue;
        eng::Transform* point =
            equipment != nullptr ? equipment->GetItemEquipTransform(model->usingPostion) : nullptr;
        // With no owner, equipment or matching point the part stays where it is, and the remaining
        // parts are still tried.
        if (point == nullptr) continue;
        eng::Transform* t = model->transform();
        t->SetParent(point, false);
        t->SetLocalPosition({0, 0, 0});
        t->SetLocalRotation({1, 0, 0, 0});
        t->SetLocalScale({1, 1, 1});
    }
}

void Skin::UnEquip() {
    // Parts placed by Equip hang on the body, so destroying this object alone would leave them
    // there.
    for (const eng::Ref<SkinModel>& ref : models)
        if (SkinModel* model = ref.Get()) eng::Destroy(model->gameObject());
    eng::Destroy(gameObject());
}

void Skin::Free(eng::Material* freezeMat) {
    for (const eng::Ref<SkinModel>& ref : models)
        if (SkinModel* model = ref.Get())
            if (eng::Drawable* r = model->Renderer()) r->SetSharedMaterial(freezeMat);
}

void Skin::UnFree() {
    for (const eng::Ref<SkinModel>& ref : models)
        if (SkinModel* model = ref.Get())
            if (eng::Drawable* r = model->Renderer())
                if (eng::Material* m = model->defaultMat.Get()) r->SetSharedMaterial(m);
}
