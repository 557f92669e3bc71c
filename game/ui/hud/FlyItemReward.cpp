/*
 * Puts the given sprite on the flying icon's image, if bound.
 */
#include "game/ui/hud/FlyItemReward.h"

void FlyItemReward::SetIcon(eng::Ref<eng::Sprite> icon) {
    if (eng::Image* image = iconImg.Get()) image->sprite = icon;
}
