// The HUD's quest tracker as a scene lays it out: the two views, their
// labels, the abandon button and both track pairs with the untrack buttons
// hidden. For the quest suites.
#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/hud/QuestUI.h"

struct QuestTracker {
    QuestUI* ui = nullptr;

    static eng::GameObject* Under(eng::GameObject* parent, const std::string& name) {
        eng::GameObject* go = eng::GameObject::Create(name);
        go->transform()->SetParent(parent->transform(), false);
        eng::RectTransform::Of(go);
        return go;
    }
    static eng::Label* LabelUnder(eng::GameObject* parent, const std::string& name) {
        return Under(parent, name)->AddComponent<eng::Label>();
    }
    static eng::Button* ButtonUnder(eng::GameObject* parent, const std::string& name, bool shown) {
        eng::GameObject* go = Under(parent, name);
        go->SetActive(shown);
        return go->AddComponent<eng::Button>();
    }

    static QuestTracker Make() {
        QuestTracker t;
        eng::GameObject* root = eng::GameObject::Create("QuestTracker");
        root->SetActive(false);
        t.ui = root->AddComponent<QuestUI>();
        eng::GameObject* questView = Under(root, "Quest");
        t.ui->uiQuest = questView->transform();
        t.ui->questName = LabelUnder(questView, "Name");
        t.ui->questInfo = LabelUnder(questView, "Info");
        t.ui->questProgress = LabelUnder(questView, "Progress");
        t.ui->moneyReward = LabelUnder(questView, "Gold");
        t.ui->expReward = LabelUnder(questView, "Exp");
        t.ui->abandonBtn = ButtonUnder(questView, "Abandon", true);
        t.ui->trackEnemyBtn = ButtonUnder(questView, "TrackEnemy", true);
        t.ui->unTrackEnemyBtn = ButtonUnder(questView, "UnTrackEnemy", false);
        eng::GameObject* recommended = Under(root, "Recommended");
        t.ui->uiRecommendQuest = recommended->transform();
        t.ui->npcPosition = LabelUnder(recommended, "Island");
        t.ui->recommentDistant = LabelUnder(recommended, "Distance");
        t.ui->trackBtn = ButtonUnder(recommended, "Track", true);
        t.ui->unTrackBtn = ButtonUnder(recommended, "UnTrack", false);
        root->SetActive(true);
        return t;
    }

    bool QuestViewShown() const {
        return ui->uiQuest->localScale().x == 1 && ui->uiRecommendQuest->localScale().x == 0;
    }
    bool RecommendedViewShown() const {
        return ui->uiQuest->localScale().x == 0 && ui->uiRecommendQuest->localScale().x == 1;
    }
    // The walk to the giver (or to the monsters) runs: its untrack button is the one shown.
    bool TrackingGiver() const { return !Shown(ui->trackBtn) && Shown(ui->unTrackBtn); }
    bool TrackingEnemy() const { return !Shown(ui->trackEnemyBtn) && Shown(ui->unTrackEnemyBtn); }
    static bool Shown(const eng::Ref<eng::Button>& b) { return b->gameObject()->activeSelf(); }
    // What the player reads: the markup applied, never shown.
    std::string Distance() const { return ui->recommentDistant->parsedText(); }
};
