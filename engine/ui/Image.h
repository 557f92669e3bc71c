// A sprite drawn in a rectangle: whole (simple), with unstretched borders
// (sliced), or partly by a fill amount along a bar or around a circle
// (filled). Also the base of the game's own image kinds.
#pragma once

#include "engine/core/Enum.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutItem.h"
#include "engine/ui/Sprite.h"

namespace eng {

enum class ImageType { Simple, Sliced, Filled };
ENG_ENUM(ImageType, Simple, Sliced, Filled)

enum class FillMethod { Horizontal, Vertical, Radial360, Radial90, Radial180 };
ENG_ENUM(FillMethod, Horizontal, Vertical, Radial360, Radial90, Radial180)

class Image : public Graphic, public LayoutItem {
    ENG_TYPE(Image, Graphic)
public:
    template <class V>
    void Visit(V& v) {
        Graphic::Visit(v);
        v("sprite", sprite);
        v("type", type);
        v("fillMethod", fillMethod);
        v("fillOrigin", fillOrigin);
        v("fillClockwise", fillClockwise);
        v("fillAmount", fill);
        v("drawOutsideMask", drawOutsideMask);
    }
    void AddLayoutKey(UiKey& key) override { Visit(key); }

    float fillAmount() const { return fill; }
    // Clamped to 0..1.
    void SetFillAmount(float amount);

    // The rectangle takes the sprite's size in canvas units; a stretched
    // rectangle is first collapsed to its lower anchor.
    void SetNativeSize();
    // The sprite's size in canvas units; zero without a sprite.
    glm::vec2 NativeSize() const;
    float PreferredSize(RectAxis axis) const override;

    bool DrawsOutsideMask() const override { return drawOutsideMask; }

    Ref<Sprite> sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial360: 0 bottom,
    // 1 right, 2 top, 3 left. Radial180: 0 bottom, 1 left, 2 top, 3 right.
    // Radial90: 0 lower left, 1 upper left, 2 upper right, 3 lower right.
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool drawOutsideMask = false;

private:
    float fill = 1;
};

}  // namespace eng
