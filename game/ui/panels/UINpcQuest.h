// The quest-giver panel: the giver's quests as a list with each one's state
// for this player, the details of one (description, required level,
// rewards) and accept or abandon for it, with a marker on the active quest.
// The giver fills it and shows it; it shows and hides by the scale of
// `questPanel`, at once, and leaving the giver's range leaves it open.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Serialize.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/ui/PopupAnimation.h"
#include "game/ui/panels/UIQuestEntry.h"
#include "game/world/quests/QuestState.h"
#include "game/world/quests/ScriptableQuest.h"

class NpcQuest;

// A listed quest's entry and its state.
struct QuestOnNpc {
    eng::Ref<UIQuestEntry> entry;
    QuestState state = QuestState::Pending;
};

class UINpcQuest : public eng::Behaviour {
    ENG_TYPE(UINpcQuest, eng::Behaviour)
public:
    eng::Ref<NpcQuest> npcQuest;
    eng::Ref<eng::Button> closeBtn;
    eng::Ref<eng::Transform> questParent;
    eng::Ref<UIQuestEntry> questEntryTemplate;
    eng::Ref<eng::Label> descriptionTmp, levelRequireTmp, rewardGoldTmp, rewardExpTmp;
    eng::Ref<eng::Button> acceptBtn, abandonQuest;
    eng::Ref<eng::Transform> activeQuest;
    eng::Ref<eng::Transform> questPanel;
    eng::Ref<ScriptableQuest> currentShowQuest;
    // In list order.
    std::vector<std::pair<eng::Ref<ScriptableQuest>, QuestOnNpc>> quests;
    std::string tmp_des = "<color=#EEAB0B><b>{LOCALIZATION}:</b></color>\r\n{DESCRIPTION}";
    std::string tmp_reward_exp = "{REWARDEXPERIENCE} <color=#4ADF16><b>Exp</b></color>";
    std::string tmp_level_require = "{LOCALIZATION}: {LEVELREQUIRED}";

    template <class V>
    void Visit(V& v) {
        eng::Behaviour::Visit(v);
        v("closeBtn", closeBtn);
        v("questParent", questParent);
        v("questEntryTemplate", questEntryTemplate);
        v("descriptionTmp", descriptionTmp);
        v("levelRequireTmp", levelRequireTmp);
        v("rewardGoldTmp", rewardGoldTmp);
        v("rewardExpTmp", rewardExpTmp);
        v("acceptBtn", acceptBtn);
        v("abandonQuest", abandonQuest);
        v("activeQuest", activeQuest);
        v("questPanel", questPanel);
        v("tmp_des", tmp_des);
        v("tmp_reward_exp", tmp_reward_exp);
        v("tmp_level_require", tmp_level_require);
    }
    static void Operations(eng::OpTable<UINpcQuest>& ops) {
        ops("OnClose", &UINpcQuest::OnClose);
        ops("OnClickShowPanel", &UINpcQuest::OnClickShowPanel);
    }

    void OnEnable() override;
    void OnDestroy() override;

    void SpawnQuestBtn(ScriptableQuest* quest, QuestState state);
    void ShowQuestDescription(ScriptableQuest* quest);
    void ResetUI();
    void OnClickAcceptQuest(ScriptableQuest* quest);
    void OnClickAbandonQuest(ScriptableQuest* quest);
    void OnClose();
    void OnClickShowPanel();
    void GetCurrentNPC(NpcQuest* npc);

    bool IsShown() const;
    // The entry of a listed quest, or none.
    QuestOnNpc* Find(const ScriptableQuest* quest);

private:
    void Redraw();
    void ShowButtons(bool accept, bool abandon, bool marker);

    PopupAnimation::JoinOnce buttons;
    PopupAnimation::LanguageRedraw redraw;
};
