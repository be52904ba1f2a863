#include "match/cutscenes/director/dead_ball_time_manager.h"
#include "match/hud/fight_menu_manager.h"
#include "match/hud/match_message_panel.h"
#include "match/hud/penalty_shoot_out_views.h"
#include "match/hud/pre_match_panels.h"
#include "match/hud/score/team_score_view.h"
#include "match/models/match_info_model.h"
#include "match/models/team/team.h"
#include "match/models/team/team_statistics.h"
#include "match/results/highlights/match_highlight_bar_view.h"
#include "match/results/highlights/match_settle_goal_view.h"
#include "match/results/quests/quest_condition_show_view.h"
#include "match/results/settlement/match_half_data_panel.h"
#include "match/results/settlement/match_settle_panel.h"
#include "match/results/settlement/settlement_match_data_panel_view.h"
#include "match/results/settlement/settlement_match_title_view.h"
#include "match/scene/commentary/commentary_manager.h"
#include "match/scene/commentary/commentary_sentence.h"

#include "platform/engine/canvas/rect_transform.h"
#include "platform/engine/canvas/text/text.h"
#include "platform/engine/canvas/widgets/button.h"
#include "platform/engine/input/input.h"
#include "platform/engine/scene/scene_object.h"
#include "support/frames.h"
#include "support/kept_screen.h"
#include "support/screen_pixels.h"
#include "support/startup_sample.h"
#include <set>

namespace qx {
namespace {

using namespace Engine;
using namespace Testing;
using CoreGame::UI::Views::FightMenuManager;
using CoreGame::UI::Views::PenaltyResultStateView;
using CoreGame::UI::Views::PenaltyShootOutNotify;
using CoreGame::UI::Views::QuestConditionShowView;

/// The lower-left and upper-right corners on the screen of an object of the overlay, whose units are pixels.
std::pair<Vector2, Vector2> Box(const Ref<SceneObject>& object) {
    const Array<Vector3> corners(4);
    Cast<RectTransform>(object->transform())->GetWorldCorners(corners);
    return {Vector2(corners[0].x, corners[0].y), Vector2(corners[2].x, corners[2].y)};
}

bool OnScreen(const std::pair<Vector2, Vector2>& box) {
    return box.first.x >= 0 && box.first.y >= 0 && box.second.x <= 1280 && box.second.y <= 720;
}

bool Within(const std::pair<Vector2, Vector2>& inner, const std::pair<Vector2, Vector2>& outer) {
    return inner.first.x >= outer.first.x - 0.5f && inner.first.y >= outer.first.y - 0.5f &&
           inner.second.x <= outer.second.x + 0.5f && inner.second.y <= outer.second.y + 0.5f;
}

/// "G", "M" or "-" for each slot of one side of the bar.
std::string Marks(const Array<Ref<PenaltyResultStateView>>& side) {
    std::string marks;
    for (const auto& slot : side)
        marks += !slot ? '?' : slot->Goal->activeSelf() ? 'G' : slot->Miss->activeSelf() ? 'M' : '-';
    return marks;
}

// The cup match's notice lists all eleven rounds of takers by name, and the bar marks every kick: the user's side
// scores four of four, the opponents two of three before the fourth round decides it.
TEST(SampleShootOutDisplay, TheCupMatchListsElevenRoundsAndMarksEachKick) {
    Testing::InOwnProcess([&] {
        setenv("QX_SAMPLE_KICK_OFF", "cup", 1);
        BootSample();
        // The comparison of the clubs before kick-off names the match a cup match.
        Ref<Engine::UI::Text> matchName;
        ASSERT_TRUE(RunUntil([&] {
            const Ref<FightMenuManager> root = FightMenuManager::GetInstance();
            const auto panel = root ? root->preMatchPanelView : nullptr;
            matchName = panel && panel->teamMatchView ? panel->teamMatchView->matchName : nullptr;
            return matchName && matchName->sceneObject()->activeInHierarchy();
        }));
        RunFrames(10);
        EXPECT_EQ(matchName->text(), "Cup match");
        Ref<PenaltyShootOutNotify> notice;
        ASSERT_TRUE(RunUntil(
            [&] {
                const Ref<FightMenuManager> root = FightMenuManager::GetInstance();
                notice = root && root->penaltyList ? root->penaltyList->GetComponent<PenaltyShootOutNotify>() : nullptr;
                return notice && notice->rounds && notice->rounds.Count() == 11 && notice->rounds[10];
            },
            std::chrono::minutes(3)));
        RunFrames(2);
        for (int i = 0; i < 11; ++i) {
            EXPECT_EQ(notice->rounds[i]->homeNumber->text(), std::to_string(i + 1));
            EXPECT_FALSE(notice->rounds[i]->homeAthleteName->text().empty()) << "round " << i + 1;
            EXPECT_FALSE(notice->rounds[i]->awayAthleteName->text().empty()) << "round " << i + 1;
            // Every round, the clubs' names and the continue stand on the screen, in the notice's box.
            EXPECT_TRUE(OnScreen(Box(notice->rounds[i]->sceneObject()))) << "round " << i + 1;
        }
        const auto noticeBox = Box(notice->sceneObject());
        for (const Ref<SceneObject>& part :
             {notice->homeName->sceneObject(), notice->awayName->sceneObject(), notice->continueBtn->sceneObject()})
            EXPECT_TRUE(OnScreen(Box(part)) && Within(Box(part), noticeBox)) << part->name();
        std::string player, opponent, goals;
        bool barLooked = false;
        int barFrames = 0;
        ASSERT_TRUE(RunUntil(
            [&] {
                const Ref<FightMenuManager> root = FightMenuManager::GetInstance();
                const Ref<DeadBallTimeManager> director = DeadBallTimeManager::GetInstance();
                if (root && root->penaltyShootOutBarSpt) {
                    const auto bar = root->penaltyShootOutBarSpt;
                    player = Marks(bar->playerRound);
                    opponent = Marks(bar->opponentRound);
                    // Once the bar has started and written its clubs.
                    barFrames += bar->sceneObject()->activeInHierarchy() ? 1 : 0;
                    if (!barLooked && barFrames > 2) {
                        barLooked = true;
                        // Ten marks side by side within the bar, none over another, under the clubs and their
                        // shoot-out goals.
                        const auto barBox = Box(bar->sceneObject());
                        std::vector<std::pair<Vector2, Vector2>> marks;
                        for (const auto& side : {bar->playerRound, bar->opponentRound})
                            for (const auto& slot : side)
                                marks.push_back(Box(slot->sceneObject()));
                        for (size_t a = 0; a < marks.size(); ++a) {
                            EXPECT_TRUE(Within(marks[a], barBox)) << "mark " << a;
                            for (size_t b = a + 1; b < marks.size(); ++b)
                                EXPECT_TRUE(marks[a].second.x <= marks[b].first.x ||
                                            marks[b].second.x <= marks[a].first.x)
                                    << "marks " << a << " and " << b;
                        }
                        // It stands in for the score panel, and hides the match behind it as that does.
                        EXPECT_EQ(PixelsUnlikeThePlate(bar->sceneObject()), 0);
                        const auto score = bar->teamScore;
                        EXPECT_TRUE(score) << "the bar shows the shoot-out's goals";
                        if (score) {
                            const auto model = CoreGame::UI::Models::MatchInfoModel::GetInstance();
                            EXPECT_EQ(score->homeName->text(), model->PlayerTeam()->TeamName().value_or(""));
                            EXPECT_EQ(score->awayName->text(), model->OpponentTeam()->TeamName().value_or(""));
                            for (const auto& text :
                                 {score->homeName, score->awayName, score->leftScore, score->rightScore})
                                EXPECT_TRUE(Within(Box(text->sceneObject()), barBox)) << text->sceneObject()->name();
                        }
                    }
                    if (bar->teamScore)
                        goals = bar->teamScore->leftScore->text() + ":" + bar->teamScore->rightScore->text();
                }
                return director &&
                       director->currentMatchFrame.MatchEvent() == CoreGame::Entity::MatchEventType::GameOver;
            },
            wholeMatchLimit));
        EXPECT_TRUE(barLooked);
        EXPECT_EQ(player, "GGGG-");
        EXPECT_EQ(opponent, "GMG--");
        EXPECT_EQ(goals, "4:2") << "the bar's count of the shoot-out's goals";
    });
}

// The final whistle's key frame carries the shoot-out's result and the statistics, so the settlement shows the
// shoot-out's goals beside the score, and the commentary reads the result.
TEST(SampleShootOutDisplay, TheCupsSettlementShowsTheShootOutsScore) {
    Testing::InOwnProcess([&] {
        setenv("QX_SAMPLE_KICK_OFF", "cup", 1);
        const ConsoleCapture console;
        BootSample();
        const auto settlement = [] {
            const Ref<FightMenuManager> root = FightMenuManager::GetInstance();
            const auto panel = root && root->matchDataPanel ? root->matchDataPanel->normalSettle : nullptr;
            return root && root->isGameOver && panel && panel->sceneObject()->activeInHierarchy() ? panel : nullptr;
        };
        // What the commentary says at the end, clip by clip.
        std::set<std::string> said;
        const auto listen = [&] {
            const Ref<CommentaryManager> commentary = CommentaryManager::GetInstance();
            if (commentary && commentary->currentSentence)
                for (const std::string& clip : commentary->currentSentence->GetCommentaryList())
                    said.insert(clip);
        };
        ASSERT_TRUE(RunUntil(
            [&] {
                listen();
                return bool(settlement());
            },
            wholeMatchLimit));
        for (int frame = 0; frame < 5; ++frame) {
            RunFrames(1);
            listen();
        }
        EXPECT_TRUE(said.contains("FinalResult")) << testing::PrintToString(said);
        // The shoot-out's win, after its eight kicks.
        EXPECT_TRUE(said.contains("ResultWinPKFiveMore")) << testing::PrintToString(said);
        const auto model = CoreGame::UI::Models::MatchInfoModel::GetInstance();
        EXPECT_EQ(model->PlayerTeam()->Stats()->PenaltyScore(), 4);
        EXPECT_EQ(model->OpponentTeam()->Stats()->PenaltyScore(), 2);
        EXPECT_THAT(LanguageKeysShown(), testing::IsEmpty());
        EXPECT_EQ(settlement()->title->leftScore->text(), "0(4)");
        EXPECT_EQ(settlement()->title->rightScore->text(), "0(2)");
        // Each side's goals and shoot-out goals show whole, where the box of a plain score cut them to "0(".
        EXPECT_TRUE(ShowsWhole(settlement()->title->leftScore));
        EXPECT_TRUE(ShowsWhole(settlement()->title->rightScore));
        // The title's badge, name, scores, name and badge stand in a row with room between each two, where the two
        // scores ran into each other and into the names.
        const auto title = settlement()->title;
        const std::vector<std::pair<std::string, std::pair<Vector2, Vector2>>> row{
            {"the user's badge", Box(title->playerLogo->sceneObject())},
            {"the user's club", DrawnBox(title->playerTeamName)},
            {"the user's score", DrawnBox(title->leftScore)},
            {"the opponents' score", DrawnBox(title->rightScore)},
            {"the opponents' club", DrawnBox(title->opponentTeamName)},
            {"the opponents' badge", Box(title->opponentLogo->sceneObject())}};
        for (size_t i = 1; i < row.size(); ++i)
            EXPECT_GE(row[i].second.first.x - row[i - 1].second.second.x, 12)
                << row[i - 1].first << " and " << row[i].first;
        EXPECT_TRUE(Within(row.front().second, Box(title->sceneObject())));
        EXPECT_TRUE(Within(row.back().second, Box(title->sceneObject())));
        // The half-time panel's, the quest's page's and its results' strips are laid out as the settlement's, so the
        // row keeps its places from one panel to the next.
        const auto parts = [](const Ref<CoreGame::UI::Views::SettlementMatchTitleView>& strip) {
            std::vector<Rect> places;
            for (const Ref<Component>& part :
                 std::initializer_list<Ref<Component>>{strip->playerLogo, strip->playerTeamName, strip->leftScore,
                                                       strip->rightScore, strip->opponentTeamName, strip->opponentLogo})
                places.emplace_back(Cast<RectTransform>(part->transform())->anchoredPosition(),
                                    Cast<RectTransform>(part->transform())->sizeDelta());
            return places;
        };
        const auto data = FightMenuManager::GetInstance()->matchDataPanel;
        for (const auto& strip :
             {data->halfDataPanel->title, data->questMatchTitleView, data->questMatchFailedTitleView,
              FightMenuManager::GetInstance()->preMatchConditions->GetComponent<QuestConditionShowView>()->titleView})
            EXPECT_EQ(parts(strip), parts(title)) << strip->sceneObject()->name();
        // The cup goes to its shoot-out at once: the timeline ends at the minute that such a match ends at.
        const auto end = settlement()->highlights->endGo;
        EXPECT_EQ(end->GetComponent<CoreGame::UI::Views::MatchHighlightBarView>()->goalTime->text(), "120'");
        // No goal was recorded: the greyed highlights button says so in the match's message box, which its button
        // closes, where the tap did nothing that the user could see.
        const Ref<FightMenuManager> root = FightMenuManager::GetInstance();
        const auto greyed = root->matchDataPanel->btnHighlightsDisable;
        ASSERT_TRUE(greyed && greyed->sceneObject()->activeInHierarchy());
        greyed->onClick->Invoke();
        RunFrames(2);
        const auto box = root->messagePanel;
        ASSERT_TRUE(box->sceneObject()->activeInHierarchy());
        EXPECT_EQ(box->contentText->text(), "No goal was recorded in this match, so it has no highlights to watch.");
        EXPECT_TRUE(ShowsWhole(box->contentText));
        KeepScreen("no_record_dialog.png");
        // Its plate hides what lies under it: away from its text and button, every pixel is the plate's colour, where
        // the timeline's minutes showed through it.
        EXPECT_EQ(PixelsUnlikeThePlate(box->sceneObject()), 0);
        // A tap on its button closes it: the box stands over the settlement, which would dim it and take the tap.
        const Array<Vector3> corners(4);
        Cast<RectTransform>(box->confirmBtn->transform())->GetWorldCorners(corners);
        const Vector2 middle((corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2);
        Input::InjectTouch(0, TouchPhase::Began, middle);
        RunFrames();
        Input::InjectTouch(0, TouchPhase::Ended, middle);
        RunFrames(2);
        EXPECT_FALSE(box->sceneObject()->activeInHierarchy());
        EXPECT_EQ(model->GetMatchResult(), 1);
        EXPECT_EQ(console.Count("The match statistics cannot be read"), 0);
        EXPECT_EQ(console.Count("The match statistics lack"), 0);
    });
}

}
}
