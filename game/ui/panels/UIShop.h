// The item shop a shop keeper opens with the goods it sells. It pops open to
// `targetScale` and closes with the click sound, then tells `closePopupEvent`
// (the tutorial waits on it). A shop that is not open does not close again:
// walking past the keeper plays nothing and tells no one.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "game/data/ItemData.h"
#include "game/ui/PopupAnimation.h"

class UIShop : public eng::Behaviour {
    ENG_TYPE(UIShop, eng::Behaviour)
public:
    eng::Ref<eng::Transform> frame;
    eng::Ref<eng::Button> closeBtn;
    // The goods of the keeper who opened the shop last.
    std::vector<eng::Ref<ItemData>> itemDatas;
    std::function<void()> closePopupEvent;
    float targetScale = 0.9f;

    template <class V>
    void Visit(V& v) {
        eng::Behaviour::Visit(v);
        v("frame", frame);
        v("closeBtn", closeBtn);
        v("targetScale", targetScale);
    }
    static void Operations(eng::OpTable<UIShop>& ops) { ops("Close", &UIShop::Close); }

    void OnEnable() override;

    void Show(const std::vector<eng::Ref<ItemData>>& items);
    // Nothing while the shop is closed or closing.
    void Close();
    // Open, and not closing.
    bool IsOpen() const;

private:
    PopupAnimation::JoinOnce buttons;
    PopupAnimation::Motion motion;
};
