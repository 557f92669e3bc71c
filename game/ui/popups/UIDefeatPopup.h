// The popup after a death without the revive ad: besides closing it offers
// ways to grow stronger (the skin wardrobe, the item shop's fruit and
// accessory tabs). The revive popup opens it through the game manager's
// `defeatPopup`.
#pragma once

#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "game/ui/PopupAnimation.h"

class UIDefeatPopup : public eng::Behaviour {
    ENG_TYPE(UIDefeatPopup, eng::Behaviour)
public:
    eng::Ref<eng::Transform> frame;
    eng::Ref<eng::Button> closeBtn;
    eng::Ref<eng::Button> skinBtn;
    eng::Ref<eng::Button> fruitBtn;
    eng::Ref<eng::Button> accessoryBtn;
    // The frame's resting scale.
    float targetScale = 0.9f;

    template <class V>
    void Visit(V& v) {
        eng::Behaviour::Visit(v);
        v("frame", frame);
        v("closeBtn", closeBtn);
        v("skinBtn", skinBtn);
        v("fruitBtn", fruitBtn);
        v("accessoryBtn", accessoryBtn);
        v("targetScale", targetScale);
    }
    static void Operations(eng::OpTable<UIDefeatPopup>& ops) {
        ops("Show", &UIDefeatPopup::Show);
        ops("Close", &UIDefeatPopup::Close);
        ops("OpenSkinTab", &UIDefeatPopup::OpenSkinTab);
        ops("GoToFruitShop", &UIDefeatPopup::GoToFruitShop);
        ops("GoToAccessoryShop", &UIDefeatPopup::GoToAccessoryShop);
    }

    void OnEnable() override;

    void Show();
    // The closing pop; the object goes inactive after it. A second close meanwhile is ignored.
    void Close();
    // Goes at once to the skin wardrobe.
    void OpenSkinTab();
    // Walk the player to the island's item shop, which opens on arrival.
    void GoToFruitShop();
    void GoToAccessoryShop();

private:
    // Deactivates at once, without the closing pop.
    void HideNow();
    void GoToShop();

    PopupAnimation::JoinOnce buttons;
    PopupAnimation::Motion motion;
};
