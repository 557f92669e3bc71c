// The reward and shop panels' pictures: frames and buttons that slice,
// badge, close and add signs, arrow, hint hand, toggle looks, the treasure
// coin, ad-free and boost icons, the rarity frames, borders and logos, the
// stat icons, the HUD's menu icons, the two chests and the quest list's strips.
#pragma once

#include "tools/uiart/Writer.h"

namespace uiart {

void DrawPanelArt(Writer& w);

}  // namespace uiart
