// One floating line of the in-game notices: its running number, the exact
// text it shows (for the duplicate test) and its label. IngameNotification
// makes, moves and removes the lines.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Serialize.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/Label.h"

class NotifyText : public eng::Behaviour {
    ENG_TYPE(NotifyText, eng::Behaviour)
public:
    int32_t id = 0;
    std::string content;
    eng::Ref<eng::Label> contentTxt;
    // The line's running move; a new move or a removal stops it.
    eng::TweenHandle move;

    template <class V>
    void Visit(V& v) {
        eng::Behaviour::Visit(v);
        v("contentTxt", contentTxt);
    }

    // Keeps the text and shows it in the current language's font.
    void SetContent(const std::string& text);
    // Rises 100 units over `duration` while the label fades out, then the line goes.
    void Disappear(float duration);
    void StopTweens();

private:
    eng::TweenHandle fade;
};
