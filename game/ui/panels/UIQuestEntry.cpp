/*
 * Fills one row of the quest list and routes its click: SetupUI stores the quest and the owning
 * panel, and OnClickQuest hands that quest back to the panel, or does nothing while no panel is
 * set.
 */
#include "game/ui/panels/UIQuestEntry.h"

#include "engine/core/GameObject.h"
#include "game/ui/PopupAnimation.h"
#include "game/ui/panels/UINpcQuest.h"

void UIQuestEntry::Start() {
    PopupAnimation::Join(onClickButton, this, &UIQuestEntry::OnClickQuest);
}

void UIQuestEntry::SetupUI(ScriptableQuest* quest, UINpcQuest* panel, QuestState state) {
    // A null quest leaves the label's text as it was, yet still replaces the stored quest below.
    if (eng::Label* label = questNameTmp.Get(); label != nullptr && quest != nullptr)
        PopupAnimation::SetText(label, quest->LocalizationQuestName());
    scriptableQuest = quest;
    npcQuestUI = panel;
    // Other states keep the lock as the template has it.
    if (state == QuestState::Lock) QuestLockingState(true);
}

void UIQuestEntry::Selected() {
    if (eng::Image* bg = bgImg.Get()) bg->sprite = selectImg;
}

void UIQuestEntry::UnSelected() {
    if (eng::Image* bg = bgImg.Get()) bg->sprite = unSelectImg;
}

void UIQuestEntry::QuestLockingState(bool locked) {
    if (eng::GameObject* lock = lockImg.Get()) lock->SetActive(locked);
}

void UIQuestEntry::OnClickQuest() {
    if (UINpcQuest* panel = npcQuestUI.Get()) panel->ShowQuestDescription(scriptableQuest.Get());
}
