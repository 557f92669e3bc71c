/*
 * Dresses a fighter in one skin at a time. Equip takes off the old parts, changes the body if
 * needed, adds the new parts and, for the default body type, sets its materials. ChangeModel also
 * passes the new body to the equipment and the animators. equipingData names the worn skin and
 * equipingSkin its parts; the order in which they are updated matters, since ChangeModel still
 * reads the old data.
 */
#include "game/items/CharacterSkin.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/kit/Body.h"
#include "game/entities/AnimatorHandler.h"
#include "game/entities/Equipment.h"

namespace {

// Null for an empty reference or an object that is not a material; callers take that as the skin
// having no such material.
eng::Material* MaterialOf(const eng::Ref<eng::Object>& ref) {
    return dynamic_cast<eng::Material*>(ref.Get());
}

}  // namespace

void CharacterSkin::Equip(SkinData* skinData) {
    if (skinData == nullptr) return;
    // Read before the parts are cleared below. Without earlier parts the body is chosen afresh,
    // even when the base type stays the same.
    const bool hadParts = static_cast<bool>(equipingSkin);
    if (Skin* worn = equipingSkin.Get()) {
        if (worn->skinName == skinData->skinName) return;
        worn->UnEquip();
        equipingSkin = nullptr;
    }
    const SkinData* before = equipingData.Get();
    if (!hadParts || before == nullptr || before->baseType != skinData->baseType) ChangeModel(skinData);
    // Set only after ChangeModel, which reads the previous skin here to decide whether the old
    // body is destroyed or hidden.
    equipingData = skinData;

    if (eng::GameObject* tpl = skinData->skinModelTemplate.Get()) {
        eng::GameObject* made = eng::Instantiate(tpl, skinContainer.Get());
        Skin* parts = made != nullptr ? made->GetComponent<Skin>() : nullptr;
        if (parts != nullptr) {
            parts->entity = entity;
            parts->skinName = skinData->skinName;
            parts->Equip();
            equipingSkin = parts;
        } else {
            eng::Log::Error("CharacterSkin on '" + gameObject()->name() + "': the parts of skin \"" +
                            skinData->skinName + "\" have no Skin");
            // A template without a Skin is removed again, but the skin still counts as worn and
            // its materials are still applied.
            if (made != nullptr) eng::Destroy(made);
        }
    }

    if (skinData->baseType != ModelBaseType::QUEMBA) return;
    if (eng::Material* m = MaterialOf(skinData->bodyMaterial))
        for (const eng::Ref<eng::Drawable>& r : bodys)
            if (eng::Drawable* d = r.Get()) d->SetSharedMaterial(m);
    if (eng::Material* m = MaterialOf(skinData->faceMaterial))
        if (eng::Drawable* d = head.Get()) d->SetSharedMaterial(m);
    // Hair and skirt are hidden when the skin has no material for them, whereas clothes and face
    // above keep the material they had. The search includes inactive children.
    const auto slot = [](eng::GameObject* part, eng::Material* m) {
        if (part == nullptr) return;
        part->SetActive(m != nullptr);
        if (m == nullptr) return;
        if (auto* r = part->GetComponentInChildren<eng::Drawable>(true)) r->SetSharedMaterial(m);
    };
    slot(hair.Get(), MaterialOf(skinData->hairMaterial));
    slot(skirt.Get(), MaterialOf(skinData->skirtMaterial));
}

// With no default skin set, Equip receives null and the worn skin stays on.
void CharacterSkin::UnEquip() {
    Equip(defaultSkin.Get());
}

void CharacterSkin::ChangeModel(SkinData* newSkin) {
    Entity* owner = entity.Get();
    eng::GameObject* container = owner != nullptr ? owner->modelContainer.Get() : nullptr;
    if (container == nullptr || newSkin == nullptr) return;
    if (ModelBase* old = modelBase.Get()) {
        const SkinData* worn = equipingData.Get();
        // A VIP body was instantiated for its skin, so it is destroyed; the default body is only
        // hidden, because the branch below reuses it.
        if (worn != nullptr && worn->baseType == ModelBaseType::VIP)
            eng::Destroy(old->gameObject());
        else
            old->gameObject()->SetActive(false);
    }
    ModelBase* next = nullptr;
    if (newSkin->baseType == ModelBaseType::VIP) {
        if (eng::GameObject* tpl = newSkin->baseModel.Get())
            if (eng::GameObject* made = eng::Instantiate(tpl, container->transform())) {
                made->SetActive(true);
                next = made->GetComponent<ModelBase>();
            }
    } else if (container->transform()->childCount() > 0) {
        // The default body is taken by position, so it must stay the container's first child.
        eng::GameObject* body = container->transform()->GetChild(0)->gameObject();
        body->SetActive(true);
        next = body->GetComponent<ModelBase>();
    }
    if (next == nullptr) {
        eng::Log::Error("CharacterSkin on '" + gameObject()->name() + "': skin \"" + newSkin->skinName +
                        "\" has no body model");
        return;
    }
    modelBase = next;
    if (Equipment* equipment = owner->equipment.Get()) equipment->ChangeBaseModel(next);
    if (AnimatorHandler* animator = owner->animator.Get()) {
        // The new body's animators play the controller the old ones played.
        eng::AnimatorController* controller = animator->runtimeAnimatorController();
        if (!next->anims.empty()) animator->animators = next->anims;
        animator->SetAvatar(next->animAvatar.Get());
        if (controller != nullptr) animator->SetRuntimeAnimatorController(controller);
        animator->RebindAnimator();
    }
}

// Affects only the attached parts; a skin without parts has nothing to change here.
void CharacterSkin::Free(eng::Material* freezeMat) {
    if (Skin* parts = equipingSkin.Get()) parts->Free(freezeMat);
}

void CharacterSkin::UnFree() {
    if (Skin* parts = equipingSkin.Get()) parts->UnFree();
}

ModelBase* CharacterSkin::BindKitBody() {
    ModelBase* model = modelBase.Get();
    eng::Body* body = model != nullptr ? model->GetComponent<eng::Body>() : nullptr;
    if (body == nullptr) return nullptr;
    // The parts must be built before they can be looked up by name below. Only empty fields are
    // filled, so references set earlier are kept and a repeated call does not add the shirt
    // renderers twice.
    body->Build();
    if (bodys.empty())
        for (eng::MeshRenderer* r : body->Renderers("shirt")) bodys.emplace_back(r);
    if (!head) head = body->Renderer("Head");
    if (!hair)
        if (eng::Transform* t = body->Part("Hair")) hair = t->gameObject();
    if (!skirt)
        if (eng::Transform* t = body->Part("Skirt")) skirt = t->gameObject();
    return model;
}
