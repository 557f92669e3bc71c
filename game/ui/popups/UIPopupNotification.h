// The warning popup: one rich-text message in the current language's font,
// rising past its anchor over the given time and fading in its second half,
// then hidden. The wallet's
// refusals and the panels' warnings push it; a new message cuts the last one short.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Serialize.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/Label.h"

class UIPopupNotification : public eng::Behaviour {
    ENG_TYPE(UIPopupNotification, eng::Behaviour)
public:
    // The moving part; its start position is the anchor.
    eng::Ref<eng::Transform> content;
    eng::Ref<eng::Label> messageTxt;

    template <class V>
    void Visit(V& v) {
        eng::Behaviour::Visit(v);
        v("content", content);
        v("messageTxt", messageTxt);
    }

    void Awake() override;

    // Shows the message from 100 units below to 100 units above the anchor
    // over `duration` seconds, fully visible for the first half and fading
    // out over the second, then hides the popup.
    void PushNotification(const std::string& message, float duration);

private:
    eng::TweenHandle slide;
    eng::TweenHandle fade;
    glm::vec3 anchor{0};
    bool anchored = false;
};
