#include "match/hud/fight_menu_manager.h"
#include "match/hud/score/team_score_view.h"
#include "match/models/match_info_model.h"
#include "match/models/team/team.h"
#include "match/models/team/team_statistics.h"
#include "match/results/highlights/match_highlight_bar_view.h"
#include "match/results/highlights/match_highlight_info.h"
#include "match/results/highlights/match_highlight_item_view.h"
#include "match/results/highlights/match_settle_goal_view.h"
#include "match/results/settlement/match_half_data_panel.h"
#include "match/results/settlement/match_settle_panel.h"
#include "match/results/settlement/settlement_match_data_panel_view.h"
#include "match/results/settlement/settlement_match_title_view.h"
#include "match/results/statistics/settlement_data_group_view.h"
#include "match/results/statistics/settlement_data_item_view.h"
#include "platform/engine/canvas/graphics/image.h"
#include "platform/engine/canvas/rect_transform.h"
#include "platform/engine/canvas/text/text.h"
#include "platform/engine/canvas/widgets/button.h"
#include "platform/engine/frame/application.h"
#include "platform/engine/frame/time.h"
#include "platform/engine/render/screen.h"
#include "platform/engine/scene/scene_object.h"
#include "support/frames.h"
#include "support/startup_sample.h"

#include <filesystem>

namespace qx {
namespace {

using namespace Engine;
using namespace Testing;
using CoreGame::UI::Views::FightMenuManager;
using CoreGame::UI::Views::MatchHalfDataPanel;
using CoreGame::UI::Views::SettlementDataItemView;

// Writes the frame as `<name>.png` into the folder that QX_TEST_PICTURES names, when it names one.
void KeepPicture(const std::string& name) {
    const char* folder = std::getenv("QX_TEST_PICTURES");
    if (!folder || !*folder)
        return;
    const Bytes png = Screen::CapturePng();
    WriteFile(std::filesystem::path(folder) / (name + ".png"), ViewOf(png));
}

Ref<MatchHalfDataPanel> HalfTimePanel() {
    const Ref<FightMenuManager> root = FightMenuManager::GetInstance();
    const auto panel = root && root->matchDataPanel ? root->matchDataPanel->halfDataPanel : nullptr;
    return panel && panel->sceneObject()->activeInHierarchy() ? panel : nullptr;
}

float Width(const Ref<UI::Image>& bar) {
    return bar->rectTransform()->sizeDelta().x;
}

TEST(SampleResults, HalfTimeShowsBothTeamsTheirFiguresAndCountsDownToPlayAgain) {
    Testing::InOwnProcess([&] {
        WriteFile(Application::persistentDataPath() + "/GlogCtrl.txt", "IsLogStackTraceEnabled|0");
        Screen::SetResolution(1280, 720, false);
        BootSample();
        ASSERT_TRUE(RunUntilShown("menu_kick_off"));
        SceneObject::Find("menu_kick_off")->GetComponent<UI::Button>()->onClick->Invoke();
        ASSERT_TRUE(RunUntil([] { return bool(HalfTimePanel()); }, std::chrono::minutes(4)));
        const Ref<MatchHalfDataPanel> panel = HalfTimePanel();
        const Ref<FightMenuManager> root = FightMenuManager::GetInstance();
        const auto model = CoreGame::UI::Models::MatchInfoModel::GetInstance();

        EXPECT_EQ(panel->title->playerTeamName->text(), model->PlayerTeam()->TeamName().value_or(""));
        EXPECT_EQ(panel->title->opponentTeamName->text(), model->OpponentTeam()->TeamName().value_or(""));
        EXPECT_EQ(panel->title->leftScore->text(), std::to_string(model->PlayerScore()));
        EXPECT_EQ(panel->title->rightScore->text(), std::to_string(model->OpponentScore()));
        EXPECT_EQ(panel->title->matchTime->text(), root->teamScoreComponent->time->text());
        EXPECT_EQ(panel->cutDownInfo->text(), "Continue in 5");

        // The bars have grown by 1.3 s to each side's share of 132.
        RunSeconds(1.4);
        KeepPicture("half_time");
        const auto p = model->PlayerTeam()->Stats();
        const auto o = model->OpponentTeam()->Stats();
        const Ref<SettlementDataItemView> shots = panel->datas->shootDataView;
        const float total = float(p->ShootTimes() + o->ShootTimes());
        if (total > 0) {
            EXPECT_NEAR(Width(shots->playerPercent), 132 * p->ShootTimes() / total, 0.01);
            EXPECT_NEAR(Width(shots->opponentPercent), 132 * o->ShootTimes() / total, 0.01);
        }
        const Ref<SettlementDataItemView> passing = panel->datas->passDataView;
        if (p->Passing() > 0)
            EXPECT_NEAR(Width(passing->playerPercent), 132 * p->Passing() / 100.0f, 0.01);
        EXPECT_EQ(shots->playerInfo->text(),
                  std::to_string(p->ShootTimes()) + "[" + std::to_string(p->ShootOnGoalTimes()) + "]");

        // The countdown reaches 0, and play goes on by itself.
        std::vector<std::string> counts{panel->cutDownInfo->text()};
        ASSERT_TRUE(RunUntil([&] {
            if (counts.back() != panel->cutDownInfo->text())
                counts.push_back(panel->cutDownInfo->text());
            return !HalfTimePanel();
        }));
        EXPECT_EQ(counts.back(), "Continue in 0");
        EXPECT_FALSE(HalfTimePanel());
    });
}

TEST(SampleResults, GameOverListsTheGoalsInMinuteOrderAndItsContinueLeavesTheMatch) {
    Testing::InOwnProcess([&] {
        WriteFile(Application::persistentDataPath() + "/GlogCtrl.txt", "IsLogStackTraceEnabled|0");
        BootSample();
        ASSERT_TRUE(RunUntilShown("menu_kick_off"));
        SceneObject::Find("menu_kick_off")->GetComponent<UI::Button>()->onClick->Invoke();
        const auto settlement = [] {
            const Ref<FightMenuManager> root = FightMenuManager::GetInstance();
            const auto panel = root && root->matchDataPanel ? root->matchDataPanel->normalSettle : nullptr;
            return root && root->isGameOver && panel && panel->sceneObject()->activeInHierarchy() ? panel : nullptr;
        };
        ASSERT_TRUE(RunUntil([&] { return bool(settlement()); }, std::chrono::minutes(4)));
        RunFrames(30);
        const auto timeline = settlement()->highlights;
        const auto model = CoreGame::UI::Models::MatchInfoModel::GetInstance();
        int last = 0, left = 0, right = 0, rows = 0;
        for (int i = 0; i < timeline->scrollRectTrans->childCount(); ++i) {
            const auto item =
                timeline->scrollRectTrans->GetChild(i)->GetComponent<CoreGame::UI::Views::MatchHighlightItemView>();
            if (!item)
                continue;
            ++rows;
            const auto entry = timeline->highlightsList[rows - 1];
            EXPECT_GE(entry->goalTime, last) << "in minute order";
            last = entry->goalTime;
            (entry->isPlayer ? left : right) += 1;
            EXPECT_EQ(entry->matchScore.value_or(""), std::to_string(left) + " - " + std::to_string(right));
            EXPECT_EQ(item->left->sceneObject()->activeSelf(), entry->isPlayer);
        }
        EXPECT_EQ(rows, model->PlayerScore() + model->OpponentScore());
        EXPECT_EQ(timeline->endGo->GetComponent<CoreGame::UI::Views::MatchHighlightBarView>()->goalTime->text(), "90'");
        KeepPicture("game_over");
        // The settlement's continue leaves; the match screen's own buttons have gone.
        ASSERT_TRUE(RunUntilShown("BtnGameOverContinue"));
        EXPECT_FALSE(SceneObject::Find("match_leave"));
        SceneObject::Find("BtnGameOverContinue")->GetComponent<UI::Button>()->onClick->Invoke();
        EXPECT_TRUE(RunUntilShown("menu_kick_off"));
    });
}

}
}
