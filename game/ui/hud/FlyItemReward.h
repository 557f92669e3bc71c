// The flying icon of an item or skin reward: the HUD copies its template and
// gives it the reward's picture before flying it to the inventory button.
#pragma once

#include "engine/core/Runtime.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"

class FlyItemReward : public eng::Behaviour {
    ENG_TYPE(FlyItemReward, eng::Behaviour)
public:
    eng::Ref<eng::Image> iconImg;

    template <class V>
    void Visit(V& v) {
        eng::Behaviour::Visit(v);
        v("iconImg", iconImg);
    }

    void SetIcon(eng::Ref<eng::Sprite> icon);
};
