// One quest in the quest-giver panel's list: its name on a background that
// shows whether it is the quest whose details are shown, and a lock over a
// quest above the player's level. Locked entries still show their details.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Serialize.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "game/world/quests/QuestState.h"
#include "game/world/quests/ScriptableQuest.h"

class UINpcQuest;

class UIQuestEntry : public eng::Behaviour {
    ENG_TYPE(UIQuestEntry, eng::Behaviour)
public:
    eng::Ref<eng::Button> onClickButton;
    eng::Ref<eng::Label> questNameTmp;
    eng::Ref<eng::Image> bgImg;
    eng::Ref<eng::Sprite> selectImg;
    eng::Ref<eng::Sprite> unSelectImg;
    eng::Ref<eng::GameObject> lockImg;
    eng::Ref<ScriptableQuest> scriptableQuest;
    eng::Ref<UINpcQuest> npcQuestUI;

    template <class V>
    void Visit(V& v) {
        eng::Behaviour::Visit(v);
        v("onClickButton", onClickButton);
        v("questNameTmp", questNameTmp);
        v("bgImg", bgImg);
        v("selectImg", selectImg);
        v("unSelectImg", unSelectImg);
        v("lockImg", lockImg);
    }

    void Start() override;

    void SetupUI(ScriptableQuest* quest, UINpcQuest* panel, QuestState state);
    void Selected();
    void UnSelected();
    void QuestLockingState(bool locked);
    void OnClickQuest();
};
