#include "match/cutscenes/camera/camera_ctrl.h"
#include "match/host/clock/time_line.h"
#include "match/hud/fight_menu_manager.h"
#include "match/hud/match_message_panel.h"
#include "match/hud/menu/note_panel_view.h"
#include "match/hud/pass_target_views.h"
#include "match/hud/score/score_bar_goal.h"
#include "match/hud/score/team_score_view.h"
#include "match/models/match_info_model.h"
#include "match/models/team/athlete.h"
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
#include "match/results/statistics/match_settle_data_view.h"
#include "match/results/statistics/settlement_athlete_show.h"
#include "match/results/statistics/settlement_athlete_view.h"
#include "match/results/statistics/settlement_data_group_view.h"
#include "match/results/statistics/settlement_data_item_view.h"
#include "match/scene/audio/audio_manager.h"
#include "match/scene/audio/audio_player.h"
#include "match/scene/effects/image_effects.h"
#include "match/scene/players/player_builder.h"
#include "match/scene/players/player_manager.h"
#include "platform/engine/audio/audio_clip.h"
#include "platform/engine/audio/audio_source.h"
#include "platform/engine/canvas/events/event_system.h"
#include "platform/engine/canvas/graphics/image.h"
#include "platform/engine/canvas/graphics/raw_image.h"
#include "platform/engine/canvas/rect_transform.h"
#include "platform/engine/canvas/text/text.h"
#include "platform/engine/canvas/widgets/button.h"
#include "platform/engine/canvas/widgets/toggle.h"
#include "platform/engine/frame/application.h"
#include "platform/engine/frame/time.h"
#include "platform/engine/input/input.h"
#include "platform/engine/render/material.h"
#include "platform/engine/render/render_texture.h"
#include "platform/engine/render/screen.h"
#include "platform/engine/render/skinned_mesh_renderer.h"
#include "platform/engine/render/texture2d.h"
#include "platform/engine/scene/scene_object.h"
#include "platform/runtime/json.h"
#include "support/frames.h"
#include "support/kept_screen.h"
#include "support/screen_pixels.h"
#include "support/startup_sample.h"
#include "support/testing.h"

#include <fmt/format.h>

namespace qx {
namespace {

using namespace Engine;
using namespace Testing;
using CoreGame::UI::Views::FightMenuManager;
using CoreGame::UI::Views::MatchHalfDataPanel;
using CoreGame::UI::Views::SettlementDataItemView;

Ref<MatchHalfDataPanel> HalfTimePanel() {
    const Ref<FightMenuManager> root = FightMenuManager::GetInstance();
    const auto panel = root && root->matchDataPanel ? root->matchDataPanel->halfDataPanel : nullptr;
    return panel && panel->sceneObject()->activeInHierarchy() ? panel : nullptr;
}

float Width(const Ref<UI::Image>& bar) {
    return bar->rectTransform()->sizeDelta().x;
}

// The sample's match on a 1280x720 screen, from the menu's kick-off.
void KickOffAt1280() {
    WriteFile(Application::persistentDataPath() + "/GlogCtrl.txt", "IsLogStackTraceEnabled|0");
    Screen::SetResolution(1280, 720, false);
    BootSample();
    ASSERT_TRUE(RunUntilShown("menu_kick_off"));
    SceneObject::Find("menu_kick_off")->GetComponent<UI::Button>()->onClick->Invoke();
}

TEST(SampleResults, HalfTimeShowsBothTeamsTheirFiguresAndCountsDownToPlayAgain) {
    Testing::InOwnProcess([&] {
        ASSERT_NO_FATAL_FAILURE(KickOffAt1280());
        ASSERT_TRUE(RunUntil([] { return bool(HalfTimePanel()); }, wholeMatchLimit));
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
        KeepScreen("half_time.png");
        // Its plate hides the pitch: away from what lies on it, every pixel is the plate's colour.
        EXPECT_EQ(PixelsUnlikeThePlate(panel->sceneObject()), 0);
        const auto p = model->PlayerTeam()->Stats();
        const auto o = model->OpponentTeam()->Stats();
        const Ref<SettlementDataItemView> shots = panel->datas->shootDataView;
        // The figures are each side's own count: the user's side has shot, and a side without a shot keeps its
        // bar empty.
        const float total = float(p->ShootTimes() + o->ShootTimes());
        ASSERT_GT(total, 0);
        EXPECT_NE(p->ShootTimes(), o->ShootTimes());
        EXPECT_NEAR(Width(shots->playerPercent), 132 * p->ShootTimes() / total, 0.01);
        EXPECT_NEAR(Width(shots->opponentPercent), 132 * o->ShootTimes() / total, 0.01);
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
        // The break's banner shows after the panel, and goes after two seconds.
        ASSERT_TRUE(RunUntil([&] { return root->matchBreak->activeInHierarchy(); }, std::chrono::seconds(10)));
        RunFrames(2);
        KeepScreen("match_break.png");
        const float shown = Time::time();
        ASSERT_TRUE(RunUntil([&] { return !root->matchBreak->activeSelf(); }, std::chrono::seconds(10)));
        EXPECT_NEAR(Time::time() - shown, 2, 0.1f);
    });
}

/// The lower-left and upper-right corners on the screen of an object of the overlay, whose units are pixels.
std::pair<Vector2, Vector2> BoxOnScreen(const Ref<SceneObject>& object) {
    const Array<Vector3> corners(4);
    Cast<RectTransform>(object->transform())->GetWorldCorners(corners);
    return {Vector2(corners[0].x, corners[0].y), Vector2(corners[2].x, corners[2].y)};
}

// The quest stage's conditions are all met by its first-half goal, after whose replay the score panel stays away and
// its clock stands still; the half-time panel reads the clock at half time all the same, as the score panel does once
// it comes back with the second half.
TEST(SampleResults, TheQuestsHalfTimePanelReadsHalfTimeThoughItsScorePanelWasAway) {
    Testing::InOwnProcess([&] {
        setenv("QX_SAMPLE_KICK_OFF", "quest", 1);
        Screen::SetResolution(1280, 720, false);
        BootSample();
        bool scoreAway = false;
        ASSERT_TRUE(RunUntil(
            [&] {
                const Ref<FightMenuManager> root = FightMenuManager::GetInstance();
                const auto score = root ? root->teamScoreComponent : nullptr;
                if (score && score->leftScore && score->leftScore->text() == "1" &&
                    !score->sceneObject()->activeInHierarchy())
                    scoreAway = true;
                return bool(HalfTimePanel());
            },
            wholeMatchLimit));
        EXPECT_TRUE(scoreAway) << "the score panel was away after the goal";
        const Ref<FightMenuManager> root = FightMenuManager::GetInstance();
        EXPECT_EQ(HalfTimePanel()->title->matchTime->text(), "45 : 00");
        RunFrames(2);
        EXPECT_EQ(root->teamScoreComponent->time->text(), "45 : 00");
        // The panel stands below the score panel's clock and added time, which stay to be read over it.
        const float top = BoxOnScreen(HalfTimePanel()->sceneObject()).second.y;
        EXPECT_LT(top, BoxOnScreen(root->teamScoreComponent->time->sceneObject()).first.y);
        EXPECT_LT(top, BoxOnScreen(root->teamScoreComponent->addTimeBar).first.y);
    });
}

// The settlement's highlights play the match's goal without the control menu of the match, which went with the
// settlement and stays away until the highlights end and the settlement comes back. The goal's caption stands on the
// goal bar right under the teams, and the bar ends under it: the goal list, whose rows went with the bar at the
// settlement, leaves no empty band between them.
TEST(SampleResults, TheHighlightsPlayWithoutTheMatchsControlMenuAndTheirCaptionUnderTheTeams) {
    Testing::InOwnProcess([&] {
        ASSERT_NO_FATAL_FAILURE(KickOffAt1280());
        const auto highlights = [] {
            const Ref<FightMenuManager> root = FightMenuManager::GetInstance();
            const auto panel = root && root->isGameOver ? root->matchDataPanel : nullptr;
            return panel && panel->btnHighlights && panel->btnHighlights->sceneObject()->activeInHierarchy()
                       ? panel->btnHighlights
                       : nullptr;
        };
        ASSERT_TRUE(RunUntil([&] { return bool(highlights()); }, wholeMatchLimit));
        const Ref<FightMenuManager> root = FightMenuManager::GetInstance();
        highlights()->onClick->Invoke();
        int replayed = 0, withMenu = 0, captioned = 0;
        float captionBelowTeams = 0, plateBelowCaption = 0;
        const Ref<CoreGame::UI::Views::ScoreBarGoal> bar = root->scoreBarGoal;
        ASSERT_TRUE(bar);
        ASSERT_TRUE(bar->recordInfo && bar->homeTeamName);
        ASSERT_TRUE(RunUntil(
            [&] {
                if (root->replayLogo->activeInHierarchy()) {
                    ++replayed;
                    withMenu += root->note->sceneObject()->activeInHierarchy();
                }
                if (bar->recordInfo->activeInHierarchy() && bar->transform()->localScale() == Vector3::one()) {
                    ++captioned;
                    const auto caption = BoxOnScreen(bar->recordInfo);
                    captionBelowTeams = std::max(
                        captionBelowTeams, BoxOnScreen(bar->homeTeamName->sceneObject()).first.y - caption.second.y);
                    plateBelowCaption =
                        std::max(plateBelowCaption, caption.first.y - BoxOnScreen(bar->sceneObject()).first.y);
                }
                return replayed > 0 && root->settlementSystemObject->activeInHierarchy();
            },
            std::chrono::minutes(2)));
        EXPECT_GT(replayed, 30);
        EXPECT_EQ(withMenu, 0) << "of " << replayed << " frames of the highlights";
        EXPECT_GT(captioned, 30) << "the goal's caption shows";
        EXPECT_LT(captionBelowTeams, 30) << "pixels between the teams and the caption";
        EXPECT_GE(plateBelowCaption, 0) << "the caption lies on the bar";
        EXPECT_LT(plateBelowCaption, 24) << "pixels of the bar below the caption";
        EXPECT_FALSE(root->note->sceneObject()->activeInHierarchy()) << "under the settlement";
    });
}

/// The middle of an interface object, in screen pixels.
Vector2 MiddleOnScreen(const Ref<SceneObject>& object) {
    const Array<Vector3> corners(4);
    Cast<RectTransform>(object->transform())->GetWorldCorners(corners);
    return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
}

/// Finger 0 goes down at the point in one frame and up in the next.
void TapOnce(Vector2 point) {
    Input::InjectTouch(0, TouchPhase::Began, point);
    RunFrames();
    Input::InjectTouch(0, TouchPhase::Ended, point);
    RunFrames();
}

// Both teams' bar shows at the second half's start once, for the tap on the half-time panel's continue, hides the
// match behind it, and slides away by itself, also when it is shown afresh as it slides. The continue goes with its
// panel: the key that presses the selected button, and taps where it stood, continue nothing more, and the bar stays
// away to the final whistle.
TEST(SampleResults, TheSecondHalfsTeamBarShowsOnceForTheContinueAndStaysAwayInPlay) {
    Testing::InOwnProcess([&] {
        ASSERT_NO_FATAL_FAILURE(KickOffAt1280());
        ASSERT_TRUE(RunUntil([] { return bool(HalfTimePanel()); }, wholeMatchLimit));
        const Ref<MatchHalfDataPanel> panel = HalfTimePanel();
        const Ref<FightMenuManager> root = FightMenuManager::GetInstance();
        const Ref<SceneObject> bar = root->preMatchBar->sceneObject();
        const Ref<SceneObject> button = panel->btnHalfMatchContinue->sceneObject();
        int continued = 0;
        panel->HalfMatchContinueEvent += Action<>([&] { ++continued; });
        ASSERT_FALSE(bar->activeSelf());

        const Vector2 place = MiddleOnScreen(button);
        TapOnce(place);
        ASSERT_EQ(continued, 1);
        EXPECT_FALSE(HalfTimePanel());
        ASSERT_TRUE(bar->activeSelf()) << "the second half starts with both teams";
        EXPECT_EQ(bar->GetComponent<CoreGame::UI::Views::ScoreBarGoal>()->awayTeamName->text(),
                  CoreGame::UI::Models::MatchInfoModel::GetInstance()->OpponentTeam()->TeamName().value_or(""));
        RunSeconds(1);
        ASSERT_TRUE(bar->activeSelf());
        EXPECT_EQ(PixelsUnlikeThePlate(bar), 0) << "the match shows through the teams' bar";
        bar->SetActive(false);
        RunFrames();
        bar->SetActive(true);
        const float shown = Time::time();
        ASSERT_TRUE(RunUntil([&] { return !bar->activeSelf(); }, std::chrono::seconds(20)));
        // In, two seconds, out.
        EXPECT_NEAR(Time::time() - shown, 2.6, 0.25);

        ASSERT_EQ(UI::EventSystem::current()->selectedObject(), button) << "the key below aims at the continue";
        for (int press = 0; press < 10; ++press) {
            Input::InjectKey(KeyCode::Return, true);
            RunFrames();
            Input::InjectKey(KeyCode::Return, false);
            RunFrames(5);
        }
        for (int tap = 0; tap < 5; ++tap) {
            TapOnce(place);
            RunFrames(10);
        }
        int barFrames = 0;
        ASSERT_TRUE(RunUntil(
            [&] {
                barFrames += bar->activeSelf();
                return root->isGameOver;
            },
            wholeMatchLimit));
        EXPECT_EQ(continued, 1);
        EXPECT_EQ(barFrames, 0) << "frames of the second half with the teams' bar up";
        EXPECT_FALSE(bar->activeSelf());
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
        ASSERT_TRUE(RunUntil([&] { return bool(settlement()); }, wholeMatchLimit));
        // The match camera's blur, off through play, stands the match blurred behind the settlement.
        const Ref<CameraCtrl> camera = CameraCtrl::GetInstance();
        ASSERT_TRUE(camera && camera->camera);
        const Ref<RapidBlurEffect> blur = camera->camera->GetComponent<RapidBlurEffect>();
        ASSERT_TRUE(blur) << "the sample's match camera carries the blur";
        EXPECT_TRUE(blur->enabled());
        const auto model = CoreGame::UI::Models::MatchInfoModel::GetInstance();
        // The end sound starts with the settlement: the rising fanfare (four 0.2 s notes) for a win, the falling
        // one (four 0.3 s notes) for a draw or a defeat.
        const Ref<AudioPlayer> sound = AudioManager::GetPlayer("ui");
        ASSERT_TRUE(sound);
        EXPECT_TRUE(sound->isPlaying());
        EXPECT_NEAR(sound->ClipLength(), model->GetMatchResult() >= 1 ? 0.8f : 1.2f, 0.01);
        RunFrames(30);
        const auto timeline = settlement()->highlights;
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
        EXPECT_EQ(timeline->endGo->transform()->GetSiblingIndex(), timeline->scrollRectTrans->childCount() - 1);
        KeepScreen("game_over.png");
        // The settlement's buttons lie within its frame.
        const auto [frameLow, frameHigh] = BoxOnScreen(settlement()->sceneObject());
        const auto data = FightMenuManager::GetInstance()->matchDataPanel;
        for (const auto& button : {data->btnGameOverContinue, data->btnHighlights}) {
            const auto [low, high] = BoxOnScreen(button->sceneObject());
            EXPECT_GE(low.y, frameLow.y) << button->sceneObject()->name();
            EXPECT_LE(high.y, frameHigh.y) << button->sceneObject()->name();
        }
        // Its plate hides the blurred match behind.
        EXPECT_EQ(PixelsUnlikeThePlate(settlement()->sceneObject(),
                                       {data->btnGameOverContinue->transform()->parent()->sceneObject()}),
                  0);

        // The toggles switch between the timeline and the statistics; recording is not available here, so its
        // warning stands in for the switch, and the highlights button shows its plain view image.
        const auto panel = settlement();
        ASSERT_TRUE(panel->datasToggle && panel->highlightsToggle && panel->replyKitToggle);
        EXPECT_TRUE(panel->highlightsToggle->isOn());
        EXPECT_FALSE(panel->datas->sceneObject()->activeSelf());
        panel->datasToggle->isOn(true);
        EXPECT_FALSE(panel->highlightsToggle->isOn());
        EXPECT_TRUE(panel->datas->sceneObject()->activeSelf());
        EXPECT_FALSE(panel->highlights->sceneObject()->activeSelf());
        // Started only now, the rows show the final figures and their bars grow.
        RunSeconds(1.5);
        KeepScreen("game_over_statistics.png");
        const auto p = model->PlayerTeam()->Stats();
        const auto o = model->OpponentTeam()->Stats();
        const Ref<SettlementDataItemView> passing = panel->datas->datas->passDataView;
        EXPECT_EQ(passing->playerInfo->text(), std::to_string(p->Passing()) + "%");
        if (p->Passing() > 0)
            EXPECT_NEAR(Width(passing->playerPercent), 132 * p->Passing() / 100.0f, 0.01);
        if (o->Passing() > 0)
            EXPECT_NEAR(Width(passing->opponentPercent), 132 * o->Passing() / 100.0f, 0.01);
        panel->highlightsToggle->isOn(true);
        EXPECT_FALSE(panel->datas->sceneObject()->activeSelf());
        EXPECT_TRUE(panel->highlights->sceneObject()->activeSelf());
        EXPECT_FALSE(panel->replayKitSetting->activeSelf());
        EXPECT_TRUE(panel->replayKitWarning->activeSelf());
        const auto records = FightMenuManager::GetInstance()->GetRecordHighlightsInfo();
        const bool recorded = records && records.Count() > 0;
        EXPECT_TRUE((recorded ? panel->BtnViewImgH : panel->BtnViewImgN)->activeSelf());
        EXPECT_FALSE((recorded ? panel->BtnReplayKitImgH : panel->BtnReplayKitImgN)->activeSelf());
        // Its mark is the one that the timeline's rows show: the triangle of a replay to watch, or the same greyed and
        // struck through when no goal was recorded.
        const Ref<UI::Image> mark = (recorded ? panel->BtnViewImgH : panel->BtnViewImgN)->GetComponent<UI::Image>();
        EXPECT_EQ(mark->sprite() ? mark->sprite()->name() : "", recorded ? "RecordView" : "RecordDisabled");
        // The settlement's continue leaves; the match screen's own buttons have gone.
        ASSERT_TRUE(RunUntilShown("BtnGameOverContinue"));
        EXPECT_FALSE(SceneObject::Find("match_leave"));
        SceneObject::Find("BtnGameOverContinue")->GetComponent<UI::Button>()->onClick->Invoke();
        EXPECT_TRUE(RunUntilShown("menu_kick_off"));
    });
}

// The stage that starts at minute 60 with the user's side 2-1 up, played to its settlement in this process. Gives its
// timeline, a row a line: side, scorer, minute, running score and whether the row was made up, in the settlement's
// order.
std::vector<std::string> PlayTheStageFromMinute60() {
    WriteFile(Application::persistentDataPath() + "/GlogCtrl.txt", "IsLogStackTraceEnabled|0");
    setenv("QX_SAMPLE_KICK_OFF", "minute60", 1);
    BootSample();
    const auto clock = [] {
        const Ref<FightMenuManager> root = FightMenuManager::GetInstance();
        return root && root->teamScoreComponent && root->teamScoreObject->activeInHierarchy()
                   ? root->teamScoreComponent->time->text()
                   : std::string();
    };
    // Both teams' bar comes at the stage's kick-off beside the score panel, below its clock, which stays to be read.
    float barOverClock = 0, barSince = -1;
    bool barKept = false;
    const auto watchBar = [&] {
        const Ref<FightMenuManager> root = FightMenuManager::GetInstance();
        if (!root || !root->preMatchBar || !root->preMatchBar->sceneObject()->activeInHierarchy() ||
            !root->teamScoreObject->activeInHierarchy()) {
            barSince = -1;
            return;
        }
        if (barSince < 0)
            barSince = Time::time();
        const auto [barLow, barHigh] = BoxOnScreen(root->preMatchBar->sceneObject());
        const auto [clockLow, clockHigh] = BoxOnScreen(root->teamScoreComponent->time->sceneObject());
        if (barLow.x < clockHigh.x && clockLow.x < barHigh.x)
            barOverClock = std::max(barOverClock, std::min(barHigh.y, clockHigh.y) - std::max(barLow.y, clockLow.y));
        if (!barKept && Time::time() - barSince > 0.5f) {
            KeepScreen("minute60_kick_off.png");
            barKept = true;
        }
    };
    // The clock shows 00 : 00 until the first play sets the stage, and from then on starts at the stage's minute.
    std::string first;
    EXPECT_TRUE(RunUntil([&] {
        watchBar();
        first = clock();
        return !first.empty() && first != "00 : 00";
    }));
    EXPECT_EQ(first, "60 : 00");
    const auto settlement = [] {
        const Ref<FightMenuManager> root = FightMenuManager::GetInstance();
        const auto panel = root && root->matchDataPanel ? root->matchDataPanel->normalSettle : nullptr;
        return root && root->isGameOver && panel && panel->sceneObject()->activeInHierarchy() ? panel : nullptr;
    };
    int earliest = 90;
    EXPECT_TRUE(RunUntil(
        [&] {
            watchBar();
            if (const std::string shown = clock(); !shown.empty() && shown != "00 : 00")
                earliest = std::min(earliest, std::stoi(shown));
            return bool(settlement());
        },
        std::chrono::minutes(3)));
    EXPECT_EQ(earliest, 60) << "the clock never goes back before the stage's minute";
    EXPECT_TRUE(barKept) << "both teams' bar stood beside the score panel";
    EXPECT_LE(barOverClock, 0) << "pixels of the clock's height under both teams' bar";
    if (!settlement())
        return {};
    RunFrames(30);
    KeepScreen("minute60_settlement.png");
    const auto model = CoreGame::UI::Models::MatchInfoModel::GetInstance();
    const auto timeline = settlement()->highlights;
    std::vector<std::string> rows;
    Ref<CoreGame::UI::Views::MatchHighlightBarView> madeUp;
    for (int i = 0; i < timeline->scrollRectTrans->childCount(); ++i) {
        const auto item =
            timeline->scrollRectTrans->GetChild(i)->GetComponent<CoreGame::UI::Views::MatchHighlightItemView>();
        if (!item)
            continue;
        const auto entry = timeline->highlightsList[int(rows.size())];
        const auto bar = entry->isPlayer ? item->left : item->right;
        if (entry->isSimulated && !madeUp)
            madeUp = bar;
        EXPECT_EQ(bar->athleteName->text(), entry->playerDisplayName.value_or(""));
        EXPECT_EQ(bar->goalTime->text(), std::to_string(entry->goalTime) + "'");
        // The scorer's name stands clear of the minute, on the side away from the middle, on both sides of the row.
        const auto [nameLow, nameHigh] = BoxOnScreen(bar->athleteName->sceneObject());
        const auto [timeLow, timeHigh] = BoxOnScreen(bar->goalTime->sceneObject());
        EXPECT_TRUE(entry->isPlayer ? nameHigh.x <= timeLow.x : nameLow.x >= timeHigh.x) << entry->goalTime;
        // A made-up goal falls before the stage's minute, to an athlete of that side on the pitch; the goal that was
        // played comes after it, with its clip.
        const auto scorer = model->GetAthleteById(entry->athleteId);
        EXPECT_TRUE(scorer && scorer->IsOnFieldAthlete()) << entry->athleteId;
        EXPECT_EQ(model->IsPlayerByAthleteId(entry->athleteId), entry->isPlayer);
        EXPECT_EQ(entry->isSimulated, entry->goalTime <= 60) << entry->goalTime;
        EXPECT_NE(entry->hasRecord, entry->isSimulated);
        // Its record button shows whether its clip can be watched.
        const auto mark = bar->recordIcon ? bar->recordIcon->overrideSprite() : nullptr;
        EXPECT_EQ(mark ? mark->name() : "", entry->hasRecord ? "RecordView" : "RecordDisabled") << entry->goalTime;
        rows.push_back(fmt::format("{} {} {}' {}{}", entry->isPlayer ? "left" : "right",
                                   entry->playerDisplayName.value_or(""), entry->goalTime,
                                   entry->matchScore.value_or(""), entry->isSimulated ? " made up" : ""));
    }
    EXPECT_EQ(settlement()->title->leftScore->text(), "3");
    EXPECT_EQ(settlement()->title->rightScore->text(), "1");
    // A made-up goal's button says in the message box why it has no clip, in words, where it showed the text's key.
    if (madeUp) {
        madeUp->record->onClick->Invoke();
        RunFrames(2);
        const auto box = FightMenuManager::GetInstance()->messagePanel;
        EXPECT_TRUE(box->sceneObject()->activeInHierarchy());
        EXPECT_EQ(box->contentText->text(),
                  "This goal came before the stage began, so there is no recording of it to watch.");
        EXPECT_THAT(LanguageKeysShown(), testing::IsEmpty());
        box->confirmBtn->onClick->Invoke();
        RunFrames(2);
        EXPECT_FALSE(box->sceneObject()->activeInHierarchy());
    }
    return rows;
}

TEST(SampleResults, AStageFromMinute60MakesUpItsEarlierGoalsAlikeAtEveryBoot) {
    // Each boot writes its timeline here, for this process to compare.
    if (!getenv("QX_TEST_TIMELINES"))
        setenv("QX_TEST_TIMELINES", (ScratchFolder() / "timeline").c_str(), 1);
    const std::string timelines = getenv("QX_TEST_TIMELINES");
    for (const int boot : {1, 2})
        Testing::InOwnProcess([&] {
            std::string lines;
            for (const std::string& row : PlayTheStageFromMinute60())
                lines += row + "\n";
            WriteFile(timelines + std::to_string(boot), lines);
        });
    unsetenv("QX_TEST_TIMELINES");
    const std::string first = ReadFile(timelines + "1");
    std::vector<std::string> rows;
    for (size_t at = 0; at < first.size();) {
        const size_t end = first.find('\n', at);
        rows.push_back(first.substr(at, end - at));
        at = end + 1;
    }
    // The three goals before minute 60 are made up in its thirds, the user's two first, and then comes the free kick
    // that went in after it.
    ASSERT_EQ(rows.size(), 4u) << first;
    EXPECT_THAT(rows[0], testing::AllOf(testing::StartsWith("left "), testing::EndsWith("1 - 0 made up")));
    EXPECT_THAT(rows[1], testing::AllOf(testing::StartsWith("left "), testing::EndsWith("2 - 0 made up")));
    EXPECT_THAT(rows[2], testing::AllOf(testing::StartsWith("right "), testing::EndsWith("2 - 1 made up")));
    EXPECT_THAT(rows[3], testing::AllOf(testing::StartsWith("left "), testing::EndsWith("3 - 1")));
    EXPECT_EQ(ReadFile(timelines + "2"), first) << "the second boot makes up the same scorers and minutes";
}

/// The last figures that the simulation counted, as it says them in the log: "player" and "opponent".
Json::Map LastCount(const ConsoleCapture& console) {
    const std::string marker = "The simulation counted at ";
    std::string last;
    for (const std::string& line : console.Messages())
        if (const size_t at = line.find(marker); at != std::string::npos)
            last = line.substr(line.find(": ", at) + 2);
    return last.empty() ? Json::Map() : Json::Parse(last).As<Json::Map>();
}

// A match skipped early: the settlement waits over the stopped match, without its buttons and without the play's
// panels, while the simulation plays the rest; then it shows the whole match's score and every goal of it.
TEST(SampleResults, ASkippedMatchWaitsForItsRestAndThenShowsTheWholeMatch) {
    Testing::InOwnProcess([&] {
        const ConsoleCapture console;
        KickOffAt1280();
        ASSERT_TRUE(RunUntil([] { return TimeLine::Exists() && TimeLine::GetInstance()->TLMatchTime() > 8; },
                             std::chrono::minutes(1)));
        const Ref<FightMenuManager> root = FightMenuManager::GetInstance();
        const auto model = CoreGame::UI::Models::MatchInfoModel::GetInstance();
        ASSERT_EQ(model->PlayerScore() + model->OpponentScore(), 0) << "skipped before the first goal";
        const int skippedAt = Engine::Mathf::FloorToInt(root->DisplayTime());
        // The match screen's own buttons, which the settlement's take over from.
        const Ref<SceneObject> retry = SceneObject::Find("match_retry");
        ASSERT_TRUE(retry && retry->activeInHierarchy());
        root->note->SkipEvent();
        ASSERT_TRUE(model->IsSkipMatch());
        const auto data = root->matchDataPanel;
        const auto panel = data->normalSettle;
        // The waiting view comes within a few frames and stays until the result, which a slow build's frames may
        // bring soon after it: each frame until the buttons come is looked at.
        bool waited = false, cleared = false, plateShown = false, endShown = false;
        ASSERT_TRUE(RunUntil(
            [&] {
                if (data->btnGroupGameOver->activeInHierarchy())
                    return true;
                if (panel->sceneObject()->activeInHierarchy() &&
                    panel->highlights->tip->sceneObject()->activeInHierarchy()) {
                    waited = true;
                    // The end bar and its final minute come only with the whole timeline.
                    endShown = endShown || panel->highlights->endGo->activeSelf();
                    plateShown = plateShown || root->ballOwnerInfo->sceneObject()->activeInHierarchy();
                    if (!cleared && !retry->activeInHierarchy()) {
                        cleared = true;
                        KeepScreen("skipped_waiting.png");
                    }
                }
                return false;
            },
            std::chrono::minutes(1)));
        EXPECT_TRUE(waited) << "the waiting view before the buttons";
        EXPECT_TRUE(cleared) << "the match screen's own buttons go while it waits";
        EXPECT_FALSE(plateShown) << "no ball owner's plate over the waiting view";
        EXPECT_FALSE(endShown) << "no end bar while the match is still being finished";
        ASSERT_TRUE(RunUntil([&] { return data->btnGroupGameOver->activeInHierarchy(); }, std::chrono::minutes(1)));
        RunFrames(30);
        KeepScreen("skipped_over.png");
        EXPECT_FALSE(panel->highlights->tip->sceneObject()->activeInHierarchy());
        EXPECT_TRUE(panel->highlights->endGo->activeSelf());
        EXPECT_EQ(panel->highlights->endGo->transform()->GetSiblingIndex(),
                  panel->highlights->scrollRectTrans->childCount() - 1)
            << "below the goals that came after the skip";
        EXPECT_FALSE(root->ballOwnerInfo->sceneObject()->activeInHierarchy());
        // The whole match, as the simulation counted it to its final whistle.
        const Json::Map count = LastCount(console);
        ASSERT_TRUE(count.ContainsKey("player") && count.ContainsKey("opponent"));
        const int player = int(count["player"].As<Json::Map>()["score"].As<int64_t>());
        const int opponent = int(count["opponent"].As<Json::Map>()["score"].As<int64_t>());
        EXPECT_GE(player + opponent, 1) << "the sample's match has its goals after minute 4";
        EXPECT_EQ(model->PlayerScore(), player);
        EXPECT_EQ(model->OpponentScore(), opponent);
        EXPECT_EQ(panel->title->leftScore->text(), std::to_string(player));
        EXPECT_EQ(panel->title->rightScore->text(), std::to_string(opponent));
        // Its clock shows where the match ended, where it kept the minute of the skip, or nothing once a later goal
        // came in.
        EXPECT_EQ(panel->title->matchTime->text(), "90:00");
        // One row for each goal, each after the skip, in minute order, with its scorer's name.
        const auto timeline = panel->highlights;
        int rows = 0, last = skippedAt;
        for (int i = 0; i < timeline->scrollRectTrans->childCount(); ++i) {
            const auto item =
                timeline->scrollRectTrans->GetChild(i)->GetComponent<CoreGame::UI::Views::MatchHighlightItemView>();
            if (!item)
                continue;
            ++rows;
            const bool left = item->left->sceneObject()->activeSelf();
            const auto entry = (left ? item->left : item->right)->selfInfo;
            ASSERT_TRUE(entry);
            EXPECT_EQ(entry->isPlayer, left);
            EXPECT_GE(entry->goalTime, last);
            last = entry->goalTime;
            EXPECT_FALSE(entry->playerDisplayName.value_or("").empty());
        }
        EXPECT_EQ(rows, player + opponent);
        EXPECT_THAT(console.Errors(), testing::IsEmpty());
    });
}

/// The share of the pixels that show the user's red kit, and of those that show the card's background.
struct CardPixels {
    float kit = 0;
    float background = 0;
    /// The red of the brightest pixel of the kit.
    float brightestKit = 0;
};

CardPixels CountCardPixels(const Array<Color>& pixels, Color background) {
    CardPixels share;
    for (const Color& pixel : pixels) {
        const bool kit = pixel.r > 0.1f && pixel.r > 3 * pixel.g && pixel.r > 3 * pixel.b;
        share.kit += kit;
        if (kit)
            share.brightestKit = std::max(share.brightestKit, pixel.r);
        share.background +=
            std::abs(pixel.r - background.r) + std::abs(pixel.g - background.g) + std::abs(pixel.b - background.b) <
            0.03f;
    }
    share.kit /= float(pixels.Length());
    share.background /= float(pixels.Length());
    return share;
}

TEST(SampleResults, TheBestPlayerCardShowsTheModelInTheUsersKit) {
    Testing::InOwnProcess([&] {
        ASSERT_NO_FATAL_FAILURE(KickOffAt1280());
        // The sample's script fills the card once the match result is in.
        const auto card = [] {
            const Ref<FightMenuManager> root = FightMenuManager::GetInstance();
            const auto panel = root && root->matchDataPanel ? root->matchDataPanel : nullptr;
            return panel && panel->athleteModelPanel && panel->athleteModelPanel->activeInHierarchy()
                       ? panel->athleteView
                       : nullptr;
        };
        ASSERT_TRUE(RunUntil([&] { return bool(card()); }, wholeMatchLimit));
        RunFrames(10);
        KeepScreen("best_player.png");
        const Ref<CoreGame::UI::Views::SettlementAthleteView> view = card();
        // The card holds the user's athlete whom the simulation judged best, with his own figures: the match's
        // only goal is the user's, and its scorer is the best.
        const auto model = CoreGame::UI::Models::MatchInfoModel::GetInstance();
        const auto best = model->PlayerTeam()->Stats()->BestAthleteTable();
        ASSERT_TRUE(best);
        const auto athlete = model->GetTopAthlete();
        EXPECT_EQ(athlete->Id(), best->Get<int>("id"));
        EXPECT_TRUE(athlete->IsOnFieldAthlete());
        EXPECT_GE(best->Get<int>("goals"), 1);
        EXPECT_EQ(view->number->text(), std::to_string(athlete->Id()));
        EXPECT_EQ(view->athleteName->text(), athlete->DisplayName().value_or(""));
        EXPECT_EQ(view->athleteScore->text(), fmt::format("{:.1f}", best->Get<float>("rating")));
        EXPECT_GT(best->Get<float>("rating"), 6.5f);
        EXPECT_EQ(view->stealInfo->text(), std::to_string(best->Get<int>("stealTimes")));
        EXPECT_EQ(view->interceptInfo->text(), std::to_string(best->Get<int>("interceptTimes")));
        EXPECT_EQ(view->assistInfo->text(), std::to_string(best->Get<int>("assistTimes")));
        ASSERT_EQ(view->athleteTransform->childCount(), 1);
        const auto show =
            view->athleteTransform->GetChild(0)->GetComponent<CoreGame::UI::Views::SettlementAthleteShow>();
        ASSERT_TRUE(show && show->playerBuilder && show->skinMeshRenderer);
        const auto texture = TryCast<RenderTexture>(show->rawImg->texture());
        ASSERT_TRUE(texture);
        EXPECT_EQ(texture->name(), "SettlementSystem RenderTexture");
        EXPECT_EQ(show->renderCamera->targetTexture, texture);

        // The card's model wears the kit of the user's outfield dead-ball model.
        const Ref<PlayerManager> players = PlayerManager::GetInstance();
        const auto kit =
            players->deadBallTimeAthletes[6]->transform()->Find("body")->GetComponent<SkinnedMeshRenderer>();
        EXPECT_EQ(show->skinMeshRenderer->sharedMaterials()[0]->GetTexture("_MainTex"),
                  kit->sharedMaterials()[0]->GetTexture("_MainTex"));

        // Read back, the render texture shows the red kit against the card's background, and so does the screen
        // where the raw image lies.
        const Color background = show->renderCamera->backgroundColor;
        RenderTexture::active(texture);
        const auto filmed = New<Texture2D>(texture->width(), texture->height());
        filmed->ReadPixels(Rect(0, 0, float(texture->width()), float(texture->height())), 0, 0);
        RenderTexture::active(nullptr);
        const CardPixels inTexture = CountCardPixels(filmed->GetPixels(), background);
        EXPECT_GT(inTexture.kit, 0.02f);
        EXPECT_GT(inTexture.background, 0.3f);
        // The match's sun lights the figure from the front, where the card's camera stands, as bright as the squad's
        // card: from behind, its red came to half of the kit's.
        EXPECT_GT(inTexture.brightestKit, 0.7f);

        Array<Vector3> corners(4);
        show->rawImg->rectTransform()->GetWorldCorners(corners);
        const int left = int(corners[0].x), bottom = int(corners[0].y);
        const int width = int(corners[2].x) - left, height = int(corners[2].y) - bottom;
        ASSERT_GT(width, 0);
        ASSERT_GT(height, 0);
        const auto screen = New<Texture2D>(width, height);
        screen->ReadPixels(Rect(float(left), float(bottom), float(width), float(height)), 0, 0);
        const CardPixels onScreen = CountCardPixels(screen->GetPixels(), background);
        EXPECT_GT(onScreen.kit, 0.02f);
        EXPECT_GT(onScreen.background, 0.3f);
    });
}

}
}
