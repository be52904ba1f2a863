#include "match/hud/athlete_labels.h"
#include "match/hud/coach/coach_skill_manager.h"
#include "match/hud/coach/coach_skill_view.h"
#include "match/hud/fight_menu_manager.h"
#include "match/hud/score/score_bar_goal.h"
#include "match/manual/choice/manual_operate_panel.h"
#include "match/results/highlights/match_settle_goal_view.h"
#include "match/results/quests/quest_condition_item_view.h"
#include "match/results/quests/quest_condition_show_view.h"
#include "match/results/quests/quest_condition_view.h"
#include "match/results/quests/quest_panel_view.h"
#include "match/results/quests/quest_result_big_star_view.h"
#include "match/results/quests/quest_result_view.h"
#include "match/results/quests/settlement_quest_condition_view.h"
#include "match/results/quests/tolv_quest_result_view.h"
#include "match/results/settlement/match_settle_panel.h"
#include "match/results/settlement/settlement_match_data_panel_view.h"
#include "match/results/settlement/settlement_match_title_view.h"
#include "platform/engine/canvas/graphics/image.h"
#include "platform/engine/canvas/rect_transform.h"
#include "platform/engine/canvas/text/text.h"
#include "platform/engine/canvas/widgets/button.h"
#include "platform/engine/frame/application.h"
#include "platform/engine/render/screen.h"
#include "platform/engine/scene/scene_object.h"
#include "support/frames.h"
#include "support/kept_screen.h"
#include "support/sample_match.h"
#include "support/screen_pixels.h"
#include "support/startup_sample.h"

#include <fmt/format.h>

#include <set>

namespace qx {
namespace {

using namespace Engine;
using namespace Testing;
using namespace CoreGame::UI::Views;

const Color gold{0.92f, 0.76f, 0.39f, 1};

std::string TextOf(const Ref<SceneObject>& holder) {
    return holder->GetComponent<UI::Text>()->text();
}

// One of the sample's quest matches on a 1280x720 screen, started from the menu as a quest's page would start it.
void KickOff(const char* kind) {
    WriteFile(Application::persistentDataPath() + "/GlogCtrl.txt", "IsLogStackTraceEnabled|0");
    setenv("QX_SAMPLE_KICK_OFF", kind, 1);
    Screen::SetResolution(1280, 720, false);
    BootSample();
}

std::vector<Ref<QuestConditionView>> ConditionRows() {
    std::vector<Ref<QuestConditionView>> rows;
    const Ref<Transform> list = Root()->questConditions->transform();
    for (int i = 0; i < list->childCount(); ++i)
        if (const auto row = list->GetChild(i)->GetComponent<QuestConditionView>();
            row && row->sceneObject()->activeSelf())
            rows.push_back(row);
    return rows;
}

std::vector<std::string> ShownNames(const Ref<SceneObject>& panel) {
    std::vector<std::string> names;
    for (int i = 0; i < panel->transform()->childCount(); ++i) {
        const Ref<Transform> child = panel->transform()->GetChild(i);
        if (const auto item = child->GetComponent<QuestConditionItemView>(); item && child->sceneObject()->activeSelf())
            names.push_back(item->Name->text());
    }
    return names;
}

Ref<QuestConditionItemView> ShownItem(const Ref<SceneObject>& panel, const std::string& name) {
    for (int i = 0; i < panel->transform()->childCount(); ++i) {
        const Ref<Transform> child = panel->transform()->GetChild(i);
        if (const auto item = child->GetComponent<QuestConditionItemView>();
            item && child->sceneObject()->activeSelf() && item->Name->text() == name)
            return item;
    }
    return nullptr;
}

// The middle of a graphic on the screen; y counts from the bottom.
std::pair<int, int> Middle(const Ref<SceneObject>& object) {
    Array<Vector3> corners(4);
    Cast<RectTransform>(object->transform())->GetWorldCorners(corners);
    return {int((corners[0].x + corners[2].x) / 2), int((corners[0].y + corners[2].y) / 2)};
}

std::vector<std::string> SettledRows(const Ref<SceneObject>& list) {
    std::vector<std::string> rows;
    for (int i = 0; i < list->transform()->childCount(); ++i) {
        const Ref<Transform> child = list->transform()->GetChild(i);
        if (const auto row = child->GetComponent<SettlementQuestConditionView>())
            rows.push_back(row->conditionTitle->text() + " | " + row->conditionText->GetComponent<UI::Text>()->text());
    }
    return rows;
}

TEST(SampleQuests, AQuestStageShowsItsConditionsCountsThemAndEndsWithThreeStars) {
    Testing::InOwnProcess([&] {
        ASSERT_NO_FATAL_FAILURE(KickOff("quest"));
        // The page before the kick-off lists the conditions; its button starts the match.
        const auto page = [] { return Root() ? Root()->preMatchConditions : nullptr; };
        ASSERT_TRUE(RunUntil([&] { return Shown(page()); }));
        const Ref<QuestConditionShowView> show = page()->GetComponent<QuestConditionShowView>();
        EXPECT_EQ(show->conditions[0]->text(), "Score a goal");
        EXPECT_EQ(show->conditions[1]->text(), "R. Dravimor scores");
        EXPECT_EQ(show->conditions[2]->text(), "Beat a man with Quick feet");
        EXPECT_EQ(show->titleView->playerTeamName->text(), "Corvane United");
        KeepScreen("quest_page.png");
        EXPECT_THAT(LanguageKeysShown(), testing::IsEmpty());
        // Its plate hides the match behind it, as the settlement's does, where the stands and the halfway line showed
        // through.
        EXPECT_EQ(PixelsUnlikeThePlate(page()), 0);
        show->startGame->onClick->Invoke();
        EXPECT_FALSE(Shown(page()));

        // In the match each row counts; the skill's turns gold once the winger has used it, and the rows on athletes
        // list those on the pitch whom they name.
        ASSERT_TRUE(RunUntil([] { return Shown(Root()->questConditions) && ConditionRows().size() == 3; }));
        std::vector<Ref<QuestConditionView>> rows = ConditionRows();
        EXPECT_EQ(TextOf(rows[0]->conditionText), "Score a goal (0/1)");
        EXPECT_TRUE(rows[0]->clearSign->activeSelf());
        EXPECT_FALSE(rows[0]->DetailPanel->activeSelf());
        EXPECT_EQ(ShownNames(rows[1]->PlayersPanel), std::vector<std::string>{"R. Dravimor"});
        EXPECT_EQ(ShownNames(rows[2]->PlayersPanel), (std::vector<std::string>{"Quick feet", "M. Askel"}));
        ASSERT_TRUE(RunUntil([&] { return TextOf(rows[2]->conditionText) == "Beat a man with Quick feet (1/1)"; },
                             std::chrono::minutes(2)));
        EXPECT_EQ(rows[2]->conditionText->GetComponent<UI::Text>()->color(), rows[2]->satisfiedColor);
        EXPECT_EQ(TextOf(rows[0]->conditionText), "Score a goal (0/1)");
        EXPECT_EQ(rows[0]->conditionText->GetComponent<UI::Text>()->color(), rows[0]->dissatisfiedColor);
        RunFrames(2);
        KeepScreen("quest_rows.png");
        // The row on R. Dravimor shows his portrait: his face in its middle, his club's red shirt below.
        const Ref<QuestConditionItemView> dravimor = ShownItem(rows[1]->PlayersPanel, "R. Dravimor");
        ASSERT_TRUE(dravimor && dravimor->Icon);
        Array<Vector3> corners(4);
        dravimor->Icon->rectTransform()->GetWorldCorners(corners);
        const int x = int((corners[0].x + corners[2].x) / 2);
        const auto at = [&](float share) { return int(corners[0].y + (corners[2].y - corners[0].y) * share); };
        EXPECT_TRUE(HasPixel(x, at(0.5f), Color32(236, 196, 164, 255))) << "the face";
        EXPECT_TRUE(HasPixel(x, at(0.13f), Color32(204, 26, 26, 255))) << "the shirt";

        // Game over: the quest result, its stars revealed 0.2 s apart, every condition met, so no retry.
        const auto panel = [] { return Root() ? Root()->matchDataPanel : nullptr; };
        ASSERT_TRUE(RunUntil([&] { return panel() && Shown(panel()->QuestResultPanel); }, wholeMatchLimit));
        const Ref<QuestResultView> result = panel()->questResultView->success;
        ASSERT_TRUE(Shown(result));
        EXPECT_FALSE(Shown(panel()->normalSettle));
        std::vector<int> revealed(3, -1);
        for (int frame = 0; frame < 30; ++frame) {
            for (int i = 0; i < 3; ++i)
                if (revealed[i] < 0 && result->QuestResultBigStarViews[i]->sceneObject()->activeSelf())
                    revealed[i] = frame;
            RunFrames(1);
        }
        EXPECT_NEAR(revealed[1] - revealed[0], 6, 1);
        EXPECT_NEAR(revealed[2] - revealed[1], 6, 1);
        EXPECT_EQ(TextOf(result->ResultText), "Cleared with 3 stars");
        EXPECT_FALSE(panel()->btnQuestGameRetry->sceneObject()->activeSelf());
        EXPECT_TRUE(panel()->btnQuestGameOverContinue->sceneObject()->activeSelf());
        // Alone, the continue stands in the middle of the panel, where it kept the place left of the other two.
        const auto [continueLow, continueHigh] = ScreenCorners(panel()->btnQuestGameOverContinue->sceneObject());
        const auto [panelLow, panelHigh] = ScreenCorners(panel()->QuestResultPanel);
        EXPECT_NEAR(continueLow.x + continueHigh.x, panelLow.x + panelHigh.x, 2);
        EXPECT_EQ(SettledRows(panel()->QuestConditions),
                  (std::vector<std::string>{"To clear | Score a goal (1/1)", "For a star | R. Dravimor scores (1/1)",
                                            "For a star | Beat a man with Quick feet (1/1)"}));
        EXPECT_EQ(panel()->questMatchTitleView->leftScore->text(), "1");
        // The stage ends on its condition, which hides the score panel as the last record comes: the result still
        // shows the final whistle's time.
        EXPECT_EQ(panel()->questMatchTitleView->matchTime->text(), "90 : 00");
        EXPECT_FALSE(Shown(panel()->questMatchFailedTitleView));
        KeepScreen("quest_result.png");
        // Its plate hides the pitch, whose middle showed through it between the rows and the buttons.
        EXPECT_EQ(PixelsUnlikeThePlate(panel()->QuestResultPanel), 0);
        EXPECT_THAT(LanguageKeysShown(), testing::IsEmpty());
        // Each star is drawn gold in its middle.
        for (int i = 0; i < 3; ++i) {
            const auto [x, y] = Middle(result->QuestResultBigStarViews[i]->GoldenStar);
            EXPECT_TRUE(HasPixel(x, y, gold)) << "star " << i;
        }

        // Its continue asks the scripts, whose answer leaves the match.
        panel()->btnQuestGameOverContinue->onClick->Invoke();
        EXPECT_TRUE(RunUntilShown("menu_kick_off"));
    });
}

// An athlete's skill bar stands above his name or rate bar, which it covered: the stage's target wears his name
// for the whole match, and the winger's skill came with the rate of his dribble.
TEST(SampleQuests, AnAthletesSkillBarStandsClearAboveHisNameOrRateBar) {
    Testing::InOwnProcess([&] {
        ASSERT_NO_FATAL_FAILURE(KickOff("quest"));
        const auto page = [] { return Root() ? Root()->preMatchConditions : nullptr; };
        ASSERT_TRUE(RunUntil([&] { return Shown(page()); }));
        page()->GetComponent<QuestConditionShowView>()->startGame->onClick->Invoke();
        // A bar that has moved in for a few frames, in both slots of one athlete.
        std::map<int, int> together;
        Ref<SceneObject> name, skill;
        ASSERT_TRUE(RunUntil(
            [&] {
                const Ref<LabelManager> labels = Root() ? Root()->labelManager : nullptr;
                for (int id = 0; labels && id < 22; ++id) {
                    name = labels->BarOf(id);
                    skill = labels->BarOf(id + 22);
                    const bool both = name && skill && name->activeInHierarchy() && skill->activeInHierarchy();
                    together[id] = both ? together[id] + 1 : 0;
                    if (together[id] > 10)
                        return true;
                }
                return false;
            },
            std::chrono::minutes(2)));
        KeepScreen("quest_labels.png");
        const auto [nameLow, nameHigh] = ScreenCorners(name);
        const auto [skillLow, skillHigh] = ScreenCorners(skill);
        EXPECT_GE(skillLow.y, nameHigh.y) << "the skill bar's foot over the other's top";
        EXPECT_NEAR((skillLow.x + skillHigh.x) / 2, (nameLow.x + nameHigh.x) / 2, 1) << "one above the other";
    });
}

// A stage's conditions stand at the upper left all match and the coaches' items under the clock on both sides, so the
// attack choice's chances and count down, which lay under the conditions and beside a coach, stand clear of them and
// of the menu's buttons, and so does the teams' bar that the second half's kick-off shows with them, which covered the
// rows' right ends.
TEST(SampleQuests, TheAttackChoicesCountDownAndTheTeamsBarLieClearOfTheConditionsAndTheCoaches) {
    for (const char* kind : {"quest", "staffed"})
        Testing::InOwnProcess([&] {
            ASSERT_NO_FATAL_FAILURE(KickOff(kind));
            const auto page = [] { return Root() ? Root()->preMatchConditions : nullptr; };
            if (std::string(kind) == "quest") {
                ASSERT_TRUE(RunUntil([&] { return Shown(page()); }));
                page()->GetComponent<QuestConditionShowView>()->startGame->onClick->Invoke();
            }
            // What stands there: the shown rows, coaches' items and menu's buttons.
            std::vector<std::pair<std::string, std::pair<Vector2, Vector2>>> standing;
            // What lay over what, once each.
            std::set<std::string> overlaps;
            const auto clear = [&](const std::string& what, const Ref<SceneObject>& object) {
                for (const auto& [name, box] : standing)
                    if (Overlap(ScreenCorners(object), box))
                        overlaps.insert(fmt::format("{} over {}", what, name));
            };
            bool sawChoice = false, sawBar = false;
            EXPECT_TRUE(RunUntil(
                [&] {
                    standing.clear();
                    if (!Root())
                        return false;
                    if (Shown(Root()->questConditions))
                        for (const Ref<QuestConditionView>& row : ConditionRows())
                            standing.emplace_back(TextOf(row->conditionText), ScreenCorners(row->sceneObject()));
                    if (const Ref<CoachSkillManager> coaches = Root()->coachSkillManager)
                        for (const Ref<CoachSkillView>& coach :
                             {coaches->playerCoachSkillView, coaches->opponentCoachSkillView})
                            if (Shown(coach))
                                standing.emplace_back("a coach", ScreenCorners(coach->sceneObject()));
                    for (const char* button : {"match_retry", "match_leave"})
                        if (const Ref<SceneObject> found = SceneObject::Find(button); Shown(found))
                            standing.emplace_back(button, ScreenCorners(found));
                    const Ref<ManualOperatePanel> choice = Root()->manualOperateView;
                    if (choice && choice->isStartCountdown && Shown(choice->countdownObject)) {
                        sawChoice = true;
                        clear("the count down", choice->countdownObject);
                        clear("the chances", choice->chanceView->sceneObject());
                    }
                    if (Shown(Root()->preMatchBar)) {
                        sawBar = true;
                        clear("the teams' bar", Root()->preMatchBar->sceneObject());
                    }
                    return sawChoice && sawBar;
                },
                wholeMatchLimit));
            EXPECT_THAT(overlaps, testing::IsEmpty()) << kind;
            EXPECT_TRUE(sawChoice) << kind << " shows no attack choice";
            EXPECT_TRUE(sawBar) << kind << " shows no teams' bar";
        });
}

TEST(SampleQuests, TheChallengeAfterItsScoreShowsAPerfectRunWithOnlyTheContinue) {
    Testing::InOwnProcess([&] {
        ASSERT_NO_FATAL_FAILURE(KickOff("challenge"));
        const auto page = [] { return Root() ? Root()->preMatchConditions : nullptr; };
        ASSERT_TRUE(RunUntil([&] { return Shown(page()); }));
        const Ref<QuestConditionShowView> show = page()->GetComponent<QuestConditionShowView>();
        EXPECT_TRUE(Shown(show->tolvContainer));
        EXPECT_FALSE(Shown(show->questContainer));
        EXPECT_EQ(show->tolvConditions[0]->text(), "Score a goal");
        EXPECT_EQ(show->perfectTitle->text(), "Meet them all for a perfect run");
        // Untouched, the page starts the match by itself after 3 s.
        RunSeconds(3.2);
        EXPECT_FALSE(Shown(page()));

        // The challenge settles with the score first, and its continue turns to the verdict.
        const auto panel = [] { return Root() ? Root()->matchDataPanel : nullptr; };
        ASSERT_TRUE(
            RunUntil([&] { return Root()->isGameOver && panel() && Shown(panel()->normalSettle); }, wholeMatchLimit));
        RunFrames(10);
        panel()->btnGameOverContinue->onClick->Invoke();
        ASSERT_TRUE(RunUntil([&] { return Shown(panel()->QuestResultPanel); }));
        RunSeconds(1.5);
        const Ref<TolvQuestResultView> verdict = panel()->tolvResultView;
        EXPECT_TRUE(Shown(verdict));
        EXPECT_TRUE(verdict->prefectGo->activeSelf());
        EXPECT_FALSE(verdict->successGo->activeSelf());
        EXPECT_FALSE(verdict->failGo->activeSelf());
        EXPECT_FALSE(panel()->btnQuestExit->sceneObject()->activeSelf());
        EXPECT_FALSE(panel()->btnQuestGameRetry->sceneObject()->activeSelf());
        // One row per condition, titled as the challenge titles them.
        EXPECT_EQ(
            SettledRows(panel()->QuestConditions),
            (std::vector<std::string>{"To pass | Score a goal (1/1)", "For a perfect run | R. Dravimor scores (1/1)",
                                      "For a perfect run | Beat a man with Quick feet (1/1)"}));
        // The timeline behind keeps only its start bar.
        const Ref<RectTransform> content = panel()->normalSettle->highlights->scrollRectTrans;
        int shown = 0;
        for (int i = 0; i < content->childCount(); ++i)
            shown += content->GetChild(i)->sceneObject()->activeSelf();
        EXPECT_EQ(shown, 1);
        KeepScreen("challenge_result.png");
        EXPECT_THAT(LanguageKeysShown(), testing::IsEmpty());
        const auto [x, y] = Middle(verdict->effectStarGo);
        EXPECT_TRUE(HasPixel(x, y, gold));

        panel()->btnQuestGameOverContinue->onClick->Invoke();
        EXPECT_TRUE(RunUntilShown("menu_kick_off"));
    });
}

}
}
