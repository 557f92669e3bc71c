// Many sprites cut from one texture, looked up by name; panels and the
// atlas-sprite component take their pictures from here.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Serialize.h"
#include "engine/ui/Sprite.h"

namespace eng {

class SpriteAtlas final : public Asset {
    ENG_TYPE(SpriteAtlas, Asset)
public:
    struct Entry {
        std::string name;
        glm::vec4 rect{0};
        glm::vec2 pivot{0.5f, 0.5f};
        glm::vec4 border{0};
        template <class V>
        void Visit(V& v) {
            v("name", name);
            v("rect", rect);
            v("pivot", pivot);
            v("border", border);
        }
    };

    template <class V>
    void Visit(V& v) {
        v("texture", texturePath);
        v("pixelsPerUnit", pixelsPerUnit);
        v("sprites", entries);
    }

    void Awake() override;
    // Null when the atlas has no sprite of that name.
    Sprite* GetSprite(std::string_view name) const;
    int spriteCount() const { return static_cast<int>(sprites.size()); }

    std::string texturePath;
    float pixelsPerUnit = 100;
    std::vector<Entry> entries;

private:
    std::vector<std::unique_ptr<Sprite>> sprites;
};

}  // namespace eng
