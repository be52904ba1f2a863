#include "match/results/quests/quest_panel_view.h"

namespace qx::CoreGame::UI::Views {

void QuestPanelView::ShowQuestResult() {
    PATCHABLE();
}

void QuestPanelView::Start() {
    PATCHABLE();
}

}
