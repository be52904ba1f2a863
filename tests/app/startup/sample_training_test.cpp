#include "match/host/bridge/data_provider.h"
#include "match/host/clock/time_line.h"
#include "match/host/hub/game_hub.h"
#include "match/hud/fight_menu_manager.h"
#include "match/hud/match_message_panel.h"
#include "match/hud/menu/deployed_panel_view.h"
#include "match/manual/gesture/finger_test.h"
#include "match/manual/gesture/instruction_hand.h"
#include "match/results/training/training_camp_settlement_page_view.h"
#include "match/results/training/training_camp_stage_box_view.h"
#include "match/results/training/training_camp_stage_line_view.h"
#include "match/results/training/training_camp_stage_page_view.h"
#include "match/results/training_camp_match_view.h"
#include "match/scene/audio/audience_audio_manager.h"
#include "match/scene/audio/audio_player.h"
#include "platform/engine/animator/animator.h"
#include "platform/engine/audio/audio_clip.h"
#include "platform/engine/audio/audio_source.h"
#include "platform/engine/canvas/graphics/image.h"
#include "platform/engine/canvas/text/text.h"
#include "platform/engine/canvas/widgets/button.h"
#include "platform/engine/frame/application.h"
#include "platform/engine/frame/time.h"
#include "platform/engine/input/input.h"
#include "platform/engine/maths/mathf.h"
#include "platform/engine/render/camera.h"
#include "platform/engine/render/screen.h"
#include "platform/engine/scene/scene_object.h"
#include "support/frames.h"
#include "support/kept_screen.h"
#include "support/sample_match.h"
#include "support/screen_pixels.h"
#include "support/startup_sample.h"

#include <cmath>
#include <cstdlib>

namespace qx {
namespace {

using namespace Engine;
using namespace Testing;
using namespace CoreGame::UI::Views;

Ref<TrainingCampMatchView> Overlay() {
    const Ref<FightMenuManager> root = Root();
    return root ? root->trainingCampMatchView : nullptr;
}

// Each box as the row shows it: "c" completed, "s" the current stage, "u" unreached.
std::string Boxes(const List<Ref<TrainingCampStageBoxView>>& boxes) {
    std::string row;
    for (int i = 0; i < boxes.Count(); ++i) {
        const Ref<TrainingCampStageBoxView>& box = boxes[i];
        const int shown = Shown(box->completeState) + Shown(box->selectState) + Shown(box->unreachState);
        row += shown != 1 ? '?' : Shown(box->completeState) ? 'c' : Shown(box->selectState) ? 's' : 'u';
    }
    return row;
}

// Each line: "=" completed, "-" not.
std::string Lines(const List<Ref<TrainingCampStageLineView>>& lines) {
    std::string row;
    for (int i = 0; i < lines.Count(); ++i) {
        const Ref<TrainingCampStageLineView>& line = lines[i];
        row += Shown(line->completedLine) && !Shown(line->uncompletedLine)   ? '='
               : !Shown(line->completedLine) && Shown(line->uncompletedLine) ? '-'
                                                                             : '?';
    }
    return row;
}

std::vector<std::string> Titles(const List<Ref<TrainingCampStageBoxView>>& boxes) {
    std::vector<std::string> titles;
    titles.reserve(boxes.Count());
    for (int i = 0; i < boxes.Count(); ++i)
        titles.push_back(boxes[i]->title->text());
    return titles;
}

bool StagePageShown() {
    const Ref<TrainingCampMatchView> overlay = Overlay();
    return overlay && Shown(overlay->stagePageView);
}

// Whether one of the crowd's players is sounding the named clip.
bool CrowdPlays(const std::string& clip) {
    const Ref<AudienceAudioManager> crowd = AudienceAudioManager::GetInstance();
    if (!crowd)
        return false;
    for (int i = 0; i < crowd->audienceOtherPlayers.Count(); ++i) {
        const Ref<AudioSource> source = crowd->audienceOtherPlayers[i]->GetComponent<AudioSource>();
        if (source && source->isPlaying() && source->clip() && source->clip()->name().find(clip) != std::string::npos)
            return true;
    }
    return false;
}

Vector2 OnScreen(Vector3 world) {
    const Vector3 point = Camera::main()->WorldToScreenPoint(world);
    return {point.x, point.y};
}

// The finger goes down at `from`, bows out to the right on its way and lifts at `to`, one point a frame.
void Stroke(Vector2 from, Vector2 to, int steps) {
    Input::InjectTouch(0, TouchPhase::Began, from);
    RunFrames();
    for (int step = 1; step <= steps; ++step) {
        const float share = static_cast<float>(step) / steps;
        const Vector2 point = Vector2::Lerp(from, to, share) + Vector2(60 * std::sin(share * Mathf::PI), 0);
        Input::InjectTouch(0, step == steps ? TouchPhase::Ended : TouchPhase::Moved, point);
        RunFrames();
    }
}

// The training camp's key moments wait for the user's finger: no countdown answers for him.
void DrawShot(Vector3 goal) {
    ASSERT_TRUE(RunUntil([] { return WaitingFor("TouchShoot"); }));
    const Ref<FingerTest> gesture = FightMenuManager::GetInstance()->fingerTest;
    ASSERT_TRUE(RunUntil([&] { return gesture->touchable; }));
    RunSeconds(6);
    EXPECT_TRUE(WaitingFor("TouchShoot")) << "no countdown runs out in the training camp";
    Stroke(OnScreen(gesture->ball()->position()), OnScreen(goal), 12);
}

Vector2 KeeperOnScreen() {
    return OnScreen(GameHub::GetInstance()->GetPlayerTransform(0)->position() + Vector3(0, 0.9f, 0));
}

// The stage page of the stage in progress: time stands still under it, and its continue lets play go on at 1.25.
void ReadStagePage(const std::string& title, const std::string& shot = {}) {
    ASSERT_TRUE(RunUntil(StagePageShown, std::chrono::minutes(3))) << title;
    const Ref<TrainingCampStagePageView> page = Overlay()->stagePageView;
    EXPECT_EQ(page->title->text(), title);
    EXPECT_EQ(Time::timeScale(), 0);
    const float matchTime = TimeLine::GetInstance()->TLMatchTime();
    RunFrames(30);
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_EQ(TimeLine::GetInstance()->TLMatchTime(), matchTime) << "the clock stands still under the page";
    if (!shot.empty())
        KeepScreen(shot);
    // The page's box hides the match: no athlete's label over it, and nothing of the pitch through it.
    EXPECT_EQ(PixelsUnlikeThePlate(page->title->transform()->parent()->sceneObject()), 0) << title;
    ASSERT_TRUE(page->continueBtn->interactable());
    page->continueBtn->onClick->Invoke();
    EXPECT_FALSE(page->continueBtn->interactable()) << "one continue only";
    ASSERT_TRUE(RunUntil([] { return !StagePageShown(); }));
    EXPECT_EQ(Time::timeScale(), 1.25f);
}

// The tip of the step in progress, at the anchor that the stage's "pos" names.
void ExpectTip(const std::string& title, const std::string& tip, bool atTop) {
    const Ref<TrainingCampMatchView> overlay = Overlay();
    EXPECT_TRUE(Shown(overlay->operationTipsBox));
    EXPECT_EQ(overlay->operationTitle->text(), title);
    EXPECT_EQ(overlay->operationTips->text(), tip);
    EXPECT_EQ(overlay->operationTipsBox->transform()->parent(),
              atTop ? overlay->topOperationTipsParent : overlay->bottomOperationTipsParent);
}

bool HandShown() {
    return Root() && Root()->instructionHand && Shown(Root()->instructionHand->hand);
}

TEST(SampleTraining, TheThreeStagesPassFailAndSettleThroughTheOverlay) {
    Testing::InOwnProcess([&] {
        const ConsoleCapture console;
        WriteFile(Application::persistentDataPath() + "/GlogCtrl.txt", "IsLogStackTraceEnabled|0");
        setenv("QX_SAMPLE_KICK_OFF", "training", 1);
        Screen::SetResolution(1280, 720, false);
        BootSample();

        // Set-up: three boxes titled from the base table, a line between each two and one to the reward.
        ASSERT_TRUE(RunUntil([] { return Overlay() != nullptr; }));
        const Ref<TrainingCampMatchView> overlay = Overlay();
        EXPECT_EQ(Titles(overlay->stageBoxViewList), (std::vector<std::string>{"Free kick", "Save", "Finish"}));
        EXPECT_EQ(Boxes(overlay->stageBoxViewList), "suu");
        EXPECT_EQ(Lines(overlay->stageLineViewList), "---");
        ASSERT_TRUE(overlay->rewardBoxObj);
        EXPECT_EQ(overlay->rewardBoxObj->transform()->parent(), overlay->stageLineViewList[2]->rewardBoxParent);
        EXPECT_EQ(overlay->stageBoxViewList[0]->title->color(), Color(0.82f, 0.97f, 0.52f, 1));
        RunFrames(3);
        KeepScreen("training_setup.png");
        EXPECT_THAT(LanguageKeysShown(), testing::IsEmpty());
        // The camp opens on the line-up it was given: no notice says that the formation changed, where one came up
        // over the pitch as the camp began.
        int formationNotices = 0;
        for (int frame = 0; frame < 90; ++frame) {
            RunFrames();
            formationNotices += Shown(Root()->deployedPanel);
        }
        EXPECT_EQ(formationNotices, 0);

        // Stage 1, the free kick: its page, then the drawn shot with the hand and the step's tip at the top.
        ASSERT_NO_FATAL_FAILURE(ReadStagePage("Free kick", "training_stage_page.png"));
        ASSERT_TRUE(RunUntil([] { return WaitingFor("TouchShoot"); }));
        ASSERT_TRUE(RunUntil(HandShown));
        ExpectTip("Shoot", "Follow the hand from the ball to the goal", true);
        KeepScreen("training_shoot.png");
        EXPECT_THAT(LanguageKeysShown(), testing::IsEmpty());
        ASSERT_NO_FATAL_FAILURE(DrawShot({3.2f, 1.6f, 55}));
        // The shot goes in and the next scene passes the stage.
        ASSERT_TRUE(RunUntil([&] { return overlay->nowStageIndex == 2; }));
        EXPECT_FALSE(Shown(overlay->operationTipsBox));
        EXPECT_EQ(Boxes(overlay->stageBoxViewList), "cuu");
        EXPECT_EQ(console.Count("Stage complete."), 1) << "the guide shows once the stage is passed";

        // Stage 2, the save: the next stage opens, line by line, on its page.
        ASSERT_NO_FATAL_FAILURE(ReadStagePage("Save"));
        EXPECT_EQ(Lines(overlay->stageLineViewList), "=--");
        ASSERT_TRUE(RunUntil([&] { return Boxes(overlay->stageBoxViewList) == "csu"; }));
        const Ref<FingerTest> gesture = Root()->fingerTest;
        const auto armTheSave = [&] {
            return RunUntil([] { return WaitingFor("SaveOperation"); }) && RunUntil([&] { return gesture->touchable; });
        };
        ASSERT_TRUE(armTheSave());
        ASSERT_TRUE(RunUntil(HandShown));
        ExpectTip("Dive", "Follow the hand from the keeper to the ball", false);
        // A stroke that ends far from where the hand leads shows the step's hint, and the save waits on.
        const Vector2 keeper = KeeperOnScreen();
        Stroke(keeper, keeper + Vector2(keeper.x > 640 ? -450.0f : 450.0f, 0), 8);
        ASSERT_TRUE(Shown(Root()->messagePanel));
        EXPECT_EQ(Root()->messagePanel->contentText->text(), "End your stroke where the hand ends");
        KeepScreen("training_missed_hand.png");
        // The marks of the finger that has just lifted lie over everything for half a second; then nothing of the
        // hand or of the match shows on the box.
        RunFrames(20);
        EXPECT_EQ(PixelsUnlikeThePlate(Root()->messagePanel->sceneObject()), 0);
        EXPECT_THAT(LanguageKeysShown(), testing::IsEmpty());
        Root()->messagePanel->Hide();
        EXPECT_TRUE(WaitingFor("SaveOperation"));
        const Vector3 shot(1.5f, 1.2f, -55);
        Stroke(KeeperOnScreen(), OnScreen(shot), 8);
        ASSERT_EQ(console.Count("DataProvider continue on SaveOperationComplete"), 1);

        // The first shot beats the keeper all the same: the same scene again, so the stage failed, and "Fail" pops
        // with the crowd's sound.
        const Ref<Animator> pops = overlay->animator;
        ASSERT_TRUE(RunUntil([&] { return pops->GetCurrentAnimatorStateInfo(0).IsName("Fail"); }));
        EXPECT_EQ(overlay->nowStageIndex, 2);
        EXPECT_FALSE(overlay->isTrainingSuccess);
        EXPECT_TRUE(RunUntil([] { return CrowdPlays("TrainingCampFail"); }));
        RunFrames(8);
        KeepScreen("training_fail_pop.png");
        {
            // The pop's words fill its plate: without them, every pixel of it is the plate's colour.
            const Ref<SceneObject> pop = overlay->transform()->Find("FailPop")->sceneObject();
            const Ref<UI::Text> words = pop->GetComponentInChildren<UI::Text>();
            words->enabled(false);
            RunFrames(1);
            EXPECT_EQ(PixelsUnlikeThePlate(pop), 0) << "the match shows through the pop";
            words->enabled(true);
        }
        EXPECT_EQ(Boxes(overlay->stageBoxViewList), "csu");

        // The scene plays again with no page; the second save is kept out, which passes the stage.
        ASSERT_TRUE(armTheSave());
        EXPECT_FALSE(StagePageShown());
        ASSERT_TRUE(RunUntil(HandShown));
        ExpectTip("Dive", "Follow the hand from the keeper to the ball", false);
        Stroke(KeeperOnScreen(), OnScreen(shot), 8);
        ASSERT_EQ(console.Count("DataProvider continue on SaveOperationComplete"), 2);
        ASSERT_TRUE(RunUntil([&] { return overlay->nowStageIndex == 3; }));
        EXPECT_EQ(console.Count("Stage complete."), 2);

        // Stage 3: its step has no title, so the title's plate goes and its text stays.
        ASSERT_NO_FATAL_FAILURE(ReadStagePage("Finish"));
        ASSERT_TRUE(RunUntil([&] { return Boxes(overlay->stageBoxViewList) == "ccs"; }));
        EXPECT_EQ(Lines(overlay->stageLineViewList), "==-");
        ASSERT_TRUE(RunUntil([] { return WaitingFor("TouchShoot"); }));
        ASSERT_TRUE(RunUntil(HandShown));
        ExpectTip("Dive", "Aim for the far corner", true);
        EXPECT_FALSE(overlay->operationTitleBg->enabled());
        ASSERT_NO_FATAL_FAILURE(DrawShot({-2.5f, 0.6f, 55}));

        // Game over: the settlement page with every stage completed; its continue leaves for the menu.
        const auto settlement = [&] {
            for (int i = 0; i < overlay->transform()->childCount(); ++i)
                if (const auto page = overlay->transform()->GetChild(i)->GetComponent<TrainingCampSettlementPageView>())
                    return page;
            return Ref<TrainingCampSettlementPageView>();
        };
        ASSERT_TRUE(RunUntil([&] { return settlement() != nullptr; }, std::chrono::minutes(2)));
        const Ref<TrainingCampSettlementPageView> page = settlement();
        EXPECT_TRUE(overlay->isGameOver);
        EXPECT_EQ(Boxes(page->stageBoxViewList), "ccc");
        EXPECT_EQ(Lines(page->stageLineViewList), "==");
        EXPECT_EQ(Titles(page->stageBoxViewList), (std::vector<std::string>{"Free kick", "Save", "Finish"}));
        EXPECT_EQ(console.Count("Stage complete."), 3);
        RunFrames(10);
        KeepScreen("training_settlement.png");
        page->continueBtn->onClick->Invoke();
        EXPECT_TRUE(RunUntilShown("menu_kick_off"));
        EXPECT_THAT(console.Errors(), testing::IsEmpty());
        unsetenv("QX_SAMPLE_KICK_OFF");
    });
}

}
}
