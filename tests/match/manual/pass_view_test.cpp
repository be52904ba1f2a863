/*
 * Opens a manual pass choice on a small pitch of receivers, then calls the pass view directly or
 * feeds it finger events. Each step shows in the view's fields; a completed pass is read back from
 * the EmulatorInput singleton, and the panel carries the operating and cancel flags. Points given
 * as Vector2 hold world x and world z. EmulatorInput, PrefabCache and LuaBridge outlive a test, so
 * a test that expects no hand-off clears the input first, and replaced prefabs or bridge answers
 * are put back at the end.
 */
#include "../hud/hud_label_fixture.h"
#include "choice_pitch.h"
#include "match/host/lua_bridge.h"
#include "match/hud/fight_menu_manager.h"
#include "match/manual/choice/manual_operate_button.h"
#include "match/models/match_info_model.h"
#include "match/models/team/athlete.h"
#include "match/models/team/team.h"
#include "platform/engine/canvas/rect_transform.h"
#include "support/frames.h"
#include "support/testing.h"

namespace qx {
namespace {

using namespace Engine;
using namespace Testing;
using Entity::PassType;

// Receivers 3 at (10, 0), 5 at (0, 10) and 7 at (-10, 0), each raised 0.1 m as a start point.
const std::vector<std::pair<int, Vector3>> threeMates{{3, {10, 0, 0}}, {5, {0, 0, 10}}, {7, {-10, 0, 0}}};

/// A choice of three receivers, of whom number 5 is also offered a through pass into an area ahead of him.
Entity::ManualOperateAction ThroughPassToFive() {
    // The area is given by centre and full size, so it spans x from -3 to 3 and z from 12 to 16.
    // The pass target (0, 12) lies on its near edge, 2 m beyond receiver 5.
    return MakeChoice({3, 5, 7}, {{.onfieldId = 5,
                                   .target = {0, 12},
                                   .areaCentre = Vector2(0, 14),
                                   .areaSize = {6, 4},
                                   .skillAreaType = 1,
                                   .skillId = "C01_through"}});
}

// Indices here are places in the choice's list, not on-field ids: receiver 3 is index 0, 5 is
// index 1 and 7 is index 2.
TEST(PassView, TheNearestReceiverTakesThePointAndASkillPassTakesItsArea) {
    PassPitch pitch(threeMates);
    pitch.Open(ThroughPassToFive());
    const Ref<ManualOperatePassView> view = pitch.view;
    // Opening a choice selects nobody; -1 stands for no receiver here and in the lookups below.
    EXPECT_EQ(view->currentPassTargetIndex, -1);
    ASSERT_EQ(view->passIndicatorInfos.Count(), 3);
    EXPECT_EQ(view->passIndicatorInfos[1].initPosition, Vector3(0, 0.1f, 10));

    // Plain distance decides while the marker is outside the skill area: (4, 0) is 6 m from
    // receiver 3 and about 10.8 m from receiver 5.
    EXPECT_EQ(view->GetNearestFriendIndexByTargetPosition({4, 0}), 0);
    // Receivers 3 and 5 are both sqrt 50 away, so a later receiver has to be strictly nearer to
    // win.
    EXPECT_EQ(view->GetNearestFriendIndexByTargetPosition({5, 5}), 0) << "equal distances keep the lower index";
    EXPECT_EQ(view->GetNearestFriendIndexByTargetPosition({-4, 1}), 2);

    // Receiver 5 takes a skill pass; while the marker lies in its area it beats a nearer team-mate.
    EXPECT_FALSE(view->IsTargetFriendSatisfySkillPass(0));
    EXPECT_TRUE(view->IsTargetFriendSatisfySkillPass(1));
    EXPECT_TRUE(view->IsPassSkillEnabled());
    // The marker is set by hand because the skill pass test reads its position, not the point
    // passed to GetNearestFriendIndexByTargetPosition. The corner follows from centre plus half
    // size: 0 + 3 and 14 + 2, and the edges count as inside.
    view->passTargetSelectorScript->targetPositionGo->transform()->position(Vector3(3, 0.1f, 16));
    EXPECT_TRUE(view->IsTargetPositionSatisfySkillPass()) << "(3, 16) is on the area's corner";
    // The point (9, 1) is about 1.4 m from receiver 3, yet receiver 5 is returned because the
    // marker is in his area.
    EXPECT_EQ(view->GetNearestFriendIndexByTargetPosition({9, 1}), 1);
    // One centimetre past the edge ends the preference, and the same point goes back to receiver
    // 3.
    view->passTargetSelectorScript->targetPositionGo->transform()->position(Vector3(3.01f, 0.1f, 16));
    EXPECT_EQ(view->GetNearestFriendIndexByTargetPosition({9, 1}), 0);

    // The skill area compares its second component with the world z.
    EXPECT_TRUE(view->IsPositionSatisfySkillPass({-3, 5, 12}));
    // Here 14 is a height and z is 0, outside 12 to 16. A check that compared y with the area's
    // second component would accept this point.
    EXPECT_FALSE(view->IsPositionSatisfySkillPass({0, 14, 0}));
    EXPECT_EQ(view->GetPassTargetIndexByOnFieldId(7), 2);
    // An id that is not in the choice gives -1 instead of some nearby index.
    EXPECT_EQ(view->GetPassTargetIndexByOnFieldId(9), -1);
}

TEST(PassView, TheDisplayStepCapsTheRouteAndTypesTheTrail) {
    PassPitch pitch(threeMates);
    pitch.Open(MakeChoice({3, 5, 7}, {{.onfieldId = 3, .target = {20, 0}}}));
    const Ref<ManualOperatePassView> view = pitch.view;

    // 30 m beyond receiver 3's start is pulled to 25 m: (35, 0), a route of 23.45 m, a 35 m high pass.
    view->ShowPassTargetOnTargetPosition({40, 0.1f, 0}, -1, -1, true, "", false);
    EXPECT_EQ(view->currentPassTargetIndex, 0);
    // The cap is measured from the receiver's start, not from the origin: 10 + 25 = 35. The route
    // is a further 1.55 m shorter than those 25 m.
    EXPECT_LT(Vector3::Distance(pitch.Marker(), {35, 0.1f, 0}), 1e-4f);
    EXPECT_NEAR(view->catchRouteLength, 23.45f, 1e-4f);
    EXPECT_EQ(view->passType, PassType::High);
    // The trail stops 1 m short of the marker, so it is about 34 m long here. A high pass divides
    // that by 30, giving a scale near 1.13.
    EXPECT_NEAR(view->passTrailLength, Vector3::Distance({0, 0, 0}, {35, 0.1f, 0}) - 1, 1e-4f);
    EXPECT_NEAR(view->trailLengthScale, view->passTrailLength / 30, 1e-5f);
    EXPECT_EQ(pitch.panel->FacedThreatLevel, ManualOperateConfig::FacedThreatLevel::A) << "nobody defends";

    // A short pass to the left is a ground pass to receiver 7.
    view->ShowPassTargetOnTargetPosition({-12, 0.1f, 1}, -1, -1, true, "", false);
    EXPECT_EQ(view->currentPassTargetIndex, 2);
    EXPECT_EQ(view->passType, PassType::Ground);
    // The divisor follows the pass type: 10 for a ground pass against 30 for a high one. A change
    // to the type rule therefore also changes how the trail is stretched.
    EXPECT_NEAR(view->trailLengthScale, view->passTrailLength / 10, 1e-5f);
    // The marker's point and the selector's differ: the selector takes the receiver's start point
    // with its 0.1 m lift, not the requested (-12, 1).
    EXPECT_EQ(view->passTargetSelector->transform()->position(), Vector3(-10, 0.1f, 0))
        << "the 3D selector stands at the receiver";

    // A suggested receiver is taken by its id, wherever the point lies.
    view->ShowPassTargetOnTargetPosition({-12, 0.1f, 1}, -1, 5, false, "", false);
    // By distance this point belongs to receiver 7, as the previous step showed, so index 1 can
    // come only from the suggested on-field id 5.
    EXPECT_EQ(view->currentPassTargetIndex, 1);

    // The next choice lists fewer receivers, and starts with none chosen.
    pitch.Open(MakeChoice({5}, {{.onfieldId = 5, .target = {0, 12}}}));
    // Index 1 from the previous choice would be past the end of this one-entry list, so opening
    // has to reset it.
    EXPECT_EQ(view->currentPassTargetIndex, -1);
}

TEST(PassView, ADraggedPassIsHandedToTheSimulationAndACancelledOneIsNot) {
    PassPitch pitch(threeMates);
    pitch.Open(MakeChoice({3, 5, 7}, {{.onfieldId = 5, .target = {0, 12}}}));
    const Ref<ManualOperatePassView> view = pitch.view;
    const Ref<EmulatorInput> input = EmulatorInput::GetInstance();
    // The singleton may still hold the pass of an earlier test; without this the check for Invalid
    // after the cancel would say nothing about this drag.
    input->ClearManualOperateType();
    const Ref<Animator> ring = pitch.panel->GetPassCancelAnimator();
    ASSERT_TRUE(ring);

    // Out 4 m and back to 1.9 m: the ring shows beyond 2.5 m and cancels within 2 m.
    view->OnPassSelectorButtonDown(pitch.FingerAt({0, 0.1f, 1}));
    EXPECT_TRUE(pitch.panel->IsInOperating);
    EXPECT_TRUE(view->isBallFly);
    // Going beyond 2.5 m is what arms the cancel. The press at 1 m was already within the 2 m
    // circle and cancelled nothing, so the order out and then back matters.
    view->OnPassSelectorDrag(pitch.FingerAt({0, 0.1f, 4}));
    EXPECT_TRUE(ring->sceneObject()->activeSelf());
    EXPECT_FALSE(pitch.panel->IsOperationCanceled);
    view->OnPassSelectorDrag(pitch.FingerAt({0, 0.1f, 1.9f}));
    EXPECT_TRUE(pitch.panel->IsOperationCanceled);
    // The release reads the cancel flag set by the last drag. It then resets the whole operation,
    // so that the next press starts with no cancel, no receiver and no ring.
    view->OnPassSelectorButtonUp(pitch.FingerAt({0, 0.1f, 1.9f}));
    EXPECT_EQ(input->GetManualOperateType(), ManualOperateType::Invalid) << "nothing is handed over";
    EXPECT_FALSE(pitch.panel->IsOperationCanceled) << "the failure clears the cancel";
    EXPECT_FALSE(pitch.panel->IsInOperating);
    EXPECT_EQ(view->currentPassTargetIndex, -1);
    EXPECT_FALSE(ring->sceneObject()->activeSelf());

    // Out 2.4 m and back to 1 m never showed the ring: the pass goes, to receiver 5's side.
    view->OnPassSelectorButtonDown(pitch.FingerAt({0, 0.1f, 1}));
    view->OnPassSelectorDrag(pitch.FingerAt({0, 0.1f, 2.4f}));
    // At 2.4 m the finger is still under the 2.5 m threshold, so the cancel is not armed.
    EXPECT_FALSE(ring->sceneObject()->activeSelf());
    view->OnPassSelectorDrag(pitch.FingerAt({1, 0.1f, 9}));
    // The release at (1, 9) is about 1.4 m from receiver 5, who becomes the target, while the
    // position handed over stays the finger's own point and does not snap to him.
    view->OnPassSelectorButtonUp(pitch.FingerAt({1, 0.1f, 9}));
    EXPECT_EQ(input->GetManualOperateType(), ManualOperateType::CustomPass);
    EXPECT_EQ(input->GetManualOperateTargetOnfieldId(), 5);
    const Vector2 handed = input->GetManualPassTargetPosition();
    // The point arrives by way of a finger event, hence a tolerance of 5 cm instead of the 1e-4
    // used where a position is set directly. The y of the handed vector is the world z.
    EXPECT_NEAR(handed.x, 1, 0.05f);
    EXPECT_NEAR(handed.y, 9, 0.05f);
    EXPECT_EQ(input->GetPassType(), static_cast<int>(PassType::Ground));
    EXPECT_EQ(pitch.panel->SelectedManualOperateType, ManualOperateType::CustomPass);
}

// The label over the athlete on the ball goes with his pass, though the hand-off has forgotten who he was.
TEST(PassView, AHandedPassTakesTheCarriersLabelAway) {
    LabelLayer labels;
    PassPitch pitch(threeMates);
    pitch.Open(MakeChoice({3, 5, 7}, {{.onfieldId = 5, .target = {0, 12}}}));
    // The manager is wired by hand to the label layer and given to the view, which reaches the
    // labels through it when the pass is handed over.
    const Ref<CoreGame::UI::Views::FightMenuManager> hud =
        labels.hud->AddComponent<CoreGame::UI::Views::FightMenuManager>();
    hud->athleteLabelsObject = labels.hud;
    hud->labelManager = labels.manager;
    pitch.view->fightMenuManager = hud;
    // Athlete 0 is the one on the ball; athlete 7 gets a label as a control, so that clearing
    // every label would fail the test.
    labels.manager->DisplayLabel(labels.Request(labels.Athlete(0), "Carrier", 0, false, 100));
    labels.manager->DisplayLabel(labels.Request(labels.Athlete(7), "Mate", 0, false, 100));
    // Without this check the empty label expected at the end could just mean that it was never
    // shown.
    ASSERT_EQ(labels.Shown(0), "Carrier");

    pitch.view->OnPassSelectorButtonDown(pitch.FingerAt({0, 0.1f, 1}));
    pitch.view->OnPassSelectorDrag(pitch.FingerAt({1, 0.1f, 9}));
    pitch.view->OnPassSelectorButtonUp(pitch.FingerAt({1, 0.1f, 9}));
    ASSERT_EQ(EmulatorInput::GetInstance()->GetManualOperateType(), ManualOperateType::CustomPass);
    // The hand-off has already reset the id to -1 by now, so the carrier cannot be looked up from
    // the processor after it. Keep this in mind when reordering the steps of the release.
    EXPECT_EQ(ManualOperationProcessor::GetInstance()->ManualOperateAthleteId, -1);
    EXPECT_EQ(labels.Shown(0), "");
    EXPECT_EQ(labels.Shown(7), "Mate") << "only the carrier's label goes";
}

TEST(PassView, ASkillPassIsHandedOnlyIntoItsArea) {
    PassPitch pitch(threeMates);
    pitch.Open(ThroughPassToFive());
    const Ref<ManualOperatePassView> view = pitch.view;
    const Ref<EmulatorInput> input = EmulatorInput::GetInstance();
    // A press followed by a release is enough, with no drag between: the press already places the
    // marker. (0, 13) is inside the area's z range of 12 to 16.
    view->OnPassSelectorButtonDown(pitch.FingerAt({0, 0.1f, 13}));
    view->OnPassSelectorButtonUp(pitch.FingerAt({0, 0.1f, 13}));
    EXPECT_EQ(input->GetManualOperateType(), ManualOperateType::SkillPass);
    EXPECT_EQ(input->GetManualOperateTargetOnfieldId(), 5);
    EXPECT_EQ(input->GetPassType(), static_cast<int>(PassType::Ground)) << "a C01 skill pass goes along the ground";

    // Cleared so that the next type read comes from the second release. The choice is not opened
    // again; the same view accepts another press.
    input->ClearManualOperateType();
    // At z 9 the point is short of the area's edge at 12, so the offered skill does not turn this
    // release into a skill pass, although receiver 5 is still the nearest.
    view->OnPassSelectorButtonDown(pitch.FingerAt({-1, 0.1f, 9}));
    view->OnPassSelectorButtonUp(pitch.FingerAt({-1, 0.1f, 9}));
    EXPECT_EQ(input->GetManualOperateType(), ManualOperateType::CustomPass) << "outside the area a plain pass";
}

TEST(PassView, TheSkillPassButtonPlaysThePassIntoTheAreaByItself) {
    PassPitch pitch(threeMates);
    // The three templates have to be in the cache before the view builds its skill UI and
    // selector. They are inactive, and this one has a RectTransform because the area's size is set
    // through sizeDelta.
    const Ref<SceneObject> area = New<SceneObject>("SkillAreaCrossLow");
    area->AddComponent<RectTransform>();
    area->SetActive(false);
    PrefabCache::SkillAreaCrossLow = area;
    const Ref<SceneObject> handle = New<SceneObject>("PassSelector2D");
    handle->SetActive(false);
    PrefabCache::PassSelector2D = handle;
    const Ref<SceneObject> label = New<SceneObject>("ManualOperateAttackSkillButton");
    label->AddComponent<ManualOperateButton>();
    label->SetActive(false);
    PrefabCache::ManualOperateAttackSkillButtonPool = New<PrefabPool>(label);

    // Capturing starts before the choice opens, so the count of one covers opening and
    // InitSkillPassUI together.
    const ConsoleCapture console;
    pitch.Open(ThroughPassToFive());
    const Ref<ManualOperatePassView> view = pitch.view;
    view->InitSkillPassUI();
    ASSERT_TRUE(view->skillTargetArea);
    // The area's Vector2 centre (0, 14) is laid on the ground as x and z, and its size goes into
    // sizeDelta unscaled.
    EXPECT_EQ(view->skillTargetArea->transform()->position(), Vector3(0, 0, 14));
    EXPECT_EQ(TryCast<RectTransform>(view->skillTargetArea->transform())->sizeDelta(), Vector2(6, 4));
    ASSERT_TRUE(view->ManualSkillButton) << "the label over the area is placed without its skill's row";
    EXPECT_EQ(console.Count("Skill C01_through not found in Skills"), 1);
    EXPECT_EQ(pitch.panel->ManualOperateButtonObjectList.Count(), 1);

    view->InitPassSelector2D();
    view->passSelector2DObj->SetActive(true);
    const Ref<EmulatorInput> input = EmulatorInput::GetInstance();
    input->ClearManualOperateType();
    // The click only starts the pass: the flag stays set while the pass is on display, and the
    // hand-off follows in later frames. Code that reads the input straight after the click still
    // finds Invalid.
    view->OnSkillPassButtonClick();
    EXPECT_TRUE(view->isClickPassSkillButton);
    EXPECT_EQ(input->GetManualOperateType(), ManualOperateType::Invalid) << "the pass is shown first";
    RunSeconds(0.2);
    EXPECT_FALSE(view->isClickPassSkillButton);
    // A quarter of the area's length beyond its centre, away from the pitch's centre: (0, 15).
    EXPECT_EQ(input->GetManualOperateType(), ManualOperateType::SkillPass);
    EXPECT_EQ(input->GetManualOperateTargetOnfieldId(), 5);
    EXPECT_NEAR(input->GetManualPassTargetPosition().x, 0, 1e-4f);
    // Worked out as 14 + 4 / 4 = 15. The step goes towards greater z because the area lies on that
    // side of the pitch's centre, and 15 is still inside the area's limit of 16.
    EXPECT_NEAR(input->GetManualPassTargetPosition().y, 15, 1e-4f);

    // The cache is global, so a template left here would be picked up by views opened in later
    // tests.
    PrefabCache::SkillAreaCrossLow = nullptr;
    PrefabCache::PassSelector2D = nullptr;
    PrefabCache::ManualOperateAttackSkillButtonPool = nullptr;
}

// In the training camp a release is pulled onto the receive area from up to 8 m, and refused beyond.
TEST(PassView, TheTrainingCampPullsAReleaseOntoItsReceiveArea) {
    const struct {
        Vector3 release;
        bool handed;
        Vector2 target;
    } cases[] = {
        {{0, 0.1f, 15}, true, {0, 10}},             // 5 m off: pulled onto the centre
        {{1.4f, 0.1f, 11.4f}, true, {1.4f, 11.4f}}, // within sqrt 8: taken as it is
        {{0, 0.1f, 19}, false, {}},                 // 9 m off: refused, the choice stays open
    };
    for (const auto& c : cases) {
        // Each case gets its own pitch, so a choice left open by a refused release cannot affect
        // the next one. The match is rebuilt as a training camp before Open, because the view is
        // opened on that match.
        PassPitch pitch(threeMates);
        RunMatch(R"(
            description.baseInfo.trainingCampScenesInfo, description.baseInfo.trainingCampHasReward = {1}, false
            build()
        )");
        pitch.Open(MakeChoice({3, 5, 7}, {{.onfieldId = 5, .target = {0, 10}}}));
        pitch.view->instructionArea = New<SceneObject>("InstructionArea");
        pitch.view->instructionArea->transform()->position(Vector3(0, 0.1f, 10));
        // The distance is taken on the ground: 2 across and 2 along make sqrt 8. The 0.1 m of
        // height between the two points would push it just past the limit if it counted.
        EXPECT_TRUE(pitch.view->IsInTrainingCampReceiveArea({2, 0, 12})) << "exactly sqrt 8 away is inside";
        const Ref<EmulatorInput> input = EmulatorInput::GetInstance();
        input->ClearManualOperateType();
        // The two radii split the cases: up to sqrt 8 (about 2.83 m) the release is kept, from
        // there to 8 m it moves to the centre, and beyond that nothing is handed over. (1.4, 11.4)
        // is about 1.98 m off and stays.
        pitch.view->OnPassSelectorButtonDown(pitch.FingerAt(c.release));
        pitch.view->OnPassSelectorButtonUp(pitch.FingerAt(c.release));
        EXPECT_EQ(input->GetManualOperateType(), c.handed ? ManualOperateType::CustomPass : ManualOperateType::Invalid)
            << c.release.z;
        if (c.handed) {
            EXPECT_NEAR(input->GetManualPassTargetPosition().x, c.target.x, 0.05f);
            EXPECT_NEAR(input->GetManualPassTargetPosition().y, c.target.y, 0.05f);
        }
    }
}

TEST(PassView, ATapOnAGoodPointPassesThereAtOnce) {
    PassPitch pitch(threeMates);
    pitch.Open(MakeChoice({3, 5, 7}, {{.onfieldId = 7, .target = {-8, 2}}}));
    const Ref<EmulatorInput> input = EmulatorInput::GetInstance();
    input->ClearManualOperateType();
    // One call does the work of press and release. The tap is about 2.8 m from receiver 7 and 11.3
    // m from receiver 5, so 7 is the target.
    pitch.view->OnClickToPass(pitch.FingerAt({-8, 0.1f, 2}));
    EXPECT_EQ(input->GetManualOperateType(), ManualOperateType::CustomPass);
    EXPECT_EQ(input->GetManualOperateTargetOnfieldId(), 7);
    EXPECT_NEAR(input->GetManualPassTargetPosition().x, -8, 0.05f) << "level A keeps the tapped point";
    EXPECT_NEAR(input->GetManualPassTargetPosition().y, 2, 0.05f);
}

TEST(PassView, TheSuggestionIsAReceiverOnScreenBetweenFourAndTwentyTwoMetres) {
    // 4 m and 22 m away are no candidates; 30 m is too far; 12 m is the one.
    PassPitch pitch({{3, {4, 0, 0}}, {5, {0, 0, 22}}, {7, {0, 0, 30}}, {9, {-12, 0, 0}}});
    pitch.Open(MakeChoice({3, 5, 7, 9}, {{.onfieldId = 3, .target = {4, 0}}}));
    // The sorted list is not limited by range: it holds the receivers at 4, 22 and 30 m too. The
    // range applies later, when the suggestion is picked from it.
    EXPECT_EQ(pitch.view->GetSortedTargetPlayerPositions().Count(), 4) << "all stand on screen";
    EXPECT_EQ(pitch.view->GetSortedTargetPlayerPositions()[0], Vector3(4, 0, 0)) << "nearest first";
    // Both ends are exclusive, so the receivers at exactly 4 m and 22 m drop out and the one at 12
    // m is left.
    EXPECT_EQ(pitch.view->GetAppropriatePassTargetPosition(), Vector3(-12, 0, 0));
    EXPECT_EQ(pitch.view->GetManualPassInstructionTargetPosition(), Vector3(-12, 0, 0))
        << "with no instructed receiver and nothing filtered, the suggestion is the instruction";

    PassPitch far({{3, {4, 0, 0}}, {5, {0, 0, 22}}});
    far.Open(MakeChoice({3, 5}, {{.onfieldId = 3, .target = {4, 0}}}));
    // The suggestions above have y 0, so a y of 1 marks the missing target; (0, 0, 0) could be a
    // real place on the pitch.
    EXPECT_EQ(far.view->GetAppropriatePassTargetPosition(), Vector3(0, 1, 0)) << "no target";
}

TEST(PassView, CandidatesAndScriptedPassesOrderAsTheSuggestionAndTheCallForTheBallNeed) {
    // The two orders run in opposite directions. For candidates the better one is greater, so the
    // best is the maximum; for scripted passes the better one compares as -1, so an ascending sort
    // puts it first.
    const auto a = New<CandidatePassTarget>(Vector3(), 1, 0.8f);
    const auto aBetter = New<CandidatePassTarget>(Vector3(), 1, 0.9f);
    const auto b = New<CandidatePassTarget>(Vector3(), 2, 2.0f);
    // The level is compared before the score: 0.8 at level A still beats 2.0 at level B.
    EXPECT_EQ(a->CompareTo(b), 1) << "a level-A candidate is greater than any level-B one";
    EXPECT_EQ(b->CompareTo(a), -1);
    EXPECT_EQ(a->CompareTo(aBetter), -1);

    // Builds an entry from the three keys of the order. The ids D00, D01 and so on are fillers, as
    // the order is checked on how many there are.
    const auto entry = [](bool shootArea, int skills, float score) {
        const auto target = New<ManualOperatePassView::PassTarget>();
        target->Pass(MakeChoice({1}, {{.onfieldId = 1, .distanceScore = score}}).Pass(0).value());
        target->IsInManualShootArea(shootArea);
        List<std::string> ids;
        for (int i = 0; i < skills; ++i)
            ids.Add("D0" + std::to_string(i));
        target->SkillIdsInsideCastArea(ids);
        return target;
    };
    // Each check gives the losing side the better lower keys: here 3 skills and a score of 9 do
    // not outweigh the shoot area.
    EXPECT_EQ(entry(true, 0, 0)->CompareTo(entry(false, 3, 9)), -1) << "the shoot area first";
    EXPECT_EQ(entry(false, 2, 0)->CompareTo(entry(false, 1, 9)), -1) << "then more skills";
    EXPECT_EQ(entry(false, 1, 9)->CompareTo(entry(false, 1, 3)), -1) << "then the higher score";
    EXPECT_EQ(entry(false, 1, 3)->CompareTo(entry(false, 1, 3)), 0);
}

// The slots' athlete ids of the model just built, as the hub reads them from the match information.
Entity::MatchInfo SlotsOfTheModel() {
    const Ref<CoreGame::UI::Models::MatchInfoModel> model = CoreGame::UI::Models::MatchInfoModel::GetInstance();
    // The vector is indexed by on-field id, 0 to 21, and a slot nobody holds keeps -1.
    std::vector<int> ids(22, -1);
    for (const auto& team : {model->PlayerTeam(), model->OpponentTeam()})
        for (const auto& athlete : team->Athletes())
            if (athlete->OnfieldId() >= 0 && athlete->OnfieldId() < 22)
                ids[static_cast<size_t>(athlete->OnfieldId())] = athlete->Id();
    flatbuffers::FlatBufferBuilder builder;
    // FlatBuffers does not allow a vector to be created while a table is being built, so this
    // comes before the MatchInfoBuilder.
    const auto slots = builder.CreateVector(ids);
    Wire::MatchInfoBuilder info(builder);
    info.add_ToAthleteId(slots);
    return Entity::FinishRecord<Entity::MatchInfo>(builder, info.Finish());
}

// A team-mate calls for the ball when he stands within 4 m of his scripted point and one of his catching skills can
// be cast there, and the choice offers no shot and no dribble (or the match allows no call); the receivers of a skill
// pass join the list besides, without calling. The view has no ghost runner here, so no call is shown.
TEST(PassView, ATeamMateCallsForTheBallNearHisPointWithACatchingSkillThere) {
    // `off` moves the scripted point away from receiver 5 along z, so 4.1 puts it at (0, 14.1),
    // just outside the 4 m limit. An empty `filtered` means that he is not listed at all, while
    // {5, false} means listed without calling.
    const struct {
        const char* name;
        int allowed;
        float off;
        bool shoot;
        bool inArea;
        int skillAreaType;
        std::vector<std::pair<int, bool>> filtered; // on-field id, calls for the ball
    } cases[] = {
        {"1 m off his point", 1, 1, false, true, 0, {{5, true}}},
        {"4.1 m off his point", 1, 4.1f, false, true, 0, {}},
        {"no catching skill there", 1, 1, false, false, 0, {}},
        {"a shot is offered", 1, 1, true, true, 0, {}},
        {"a shot is offered, no call allowed", 0, 1, true, true, 0, {{5, true}}},
        {"a skill pass is offered", 1, 1, true, true, 1, {{5, false}}},
    };
    for (const auto& c : cases) {
        PassPitch pitch(threeMates);
        RunMatch(R"(
            for _, athlete in ipairs(description.player.athletes) do athlete.skills = {C01 = 1} end
            description.baseInfo.callForTheBall = ...
            build()
        )",
                 {c.allowed});
        // This has to follow build(), because the athlete ids are read from the model which that
        // call creates.
        pitch.hub->matchInfo = SlotsOfTheModel();
        // The bridge's answers come from the simulation's scripts; these stand in for them.
        const Ref<LuaBridge> bridge = LuaBridge::GetInstance();
        // The bridge is a singleton and the replacement captures the loop's `c` by reference, so
        // the old answers must be back before the case ends; a later call would otherwise use a
        // dead reference.
        const auto keepArea = bridge->IsInSkillArea;
        const auto keepShootArea = bridge->IsInManualShootArea;
        // C01 is the skill given to every athlete of the player's team above, so `inArea` alone
        // decides whether a catching skill can be cast.
        bridge->IsInSkillArea = [&](const std::string& skill, Vector2, int) { return c.inArea && skill == "C01"; };
        bridge->IsInManualShootArea = [](Vector2, int) { return false; };
        pitch.Open(MakeChoice({3, 5, 7},
                              {{.onfieldId = 5, .target = {0, 10 + c.off}, .skillAreaType = c.skillAreaType}}, {0, 5},
                              "", c.shoot));
        pitch.view->ShowCallForTheBall();
        std::vector<std::pair<int, bool>> filtered;
        for (const auto& entry : pitch.view->filteredPassTargets) {
            filtered.emplace_back(entry->Pass().OnfieldId(), entry->IsCallForTheBall());
            EXPECT_FALSE(entry->isSelectedCallForTheBall) << c.name << ": no ghost runner to show it";
        }
        EXPECT_EQ(filtered, c.filtered) << c.name;
        bridge->IsInSkillArea = keepArea;
        bridge->IsInManualShootArea = keepShootArea;
    }
}

// A click on a receiver's 2D selector chooses him: the 3D selector stands at his feet and the index follows; a
// second click on the same selector lets him go.
TEST(PassView, AClickOnAReceiversSelectorChoosesHimAndASecondLetsHimGo) {
    const Ref<SceneObject> selector = New<SceneObject>("PassTargetSelector2D");
    selector->AddComponent<PassTargetSelector2D>();
    // The template is cached before Open, as the view's list already holds one selector per
    // receiver once the choice is open.
    selector->SetActive(false);
    PrefabCache::PassTargetSelector2D = selector;
    PassPitch pitch(threeMates);
    pitch.Open(MakeChoice({3, 5, 7}, {{.onfieldId = 5, .target = {0, 10}}}));
    const Ref<ManualOperatePassView> view = pitch.view;
    ASSERT_EQ(view->passTargetSelector2DList.Count(), 3);
    const Ref<PassTargetSelector2D> second = view->passTargetSelector2DList[1];
    const Ref<SceneObject> mate = pitch.hub->GetPlayerTransformByOnFieldId(5)->sceneObject();

    view->OnPassTargetSelectorClick(5, mate, second);
    EXPECT_EQ(view->selectedPassTargetSelector2D, second);
    // The name is that of the clicked mate's scene object, and its number is not the on-field id:
    // id 5 is player6.
    EXPECT_EQ(view->passTargetName, "player6");
    EXPECT_EQ(view->currentPassTargetIndex, 1);
    ASSERT_TRUE(view->passTargetSelector);
    EXPECT_TRUE(view->passTargetSelector->activeSelf());
    EXPECT_EQ(view->passTargetSelector->transform()->position(), Vector3(0, 0.1f, 10));

    // A click on a different selector switches in one step, with no need to let the first receiver
    // go.
    view->OnPassTargetSelectorClick(7, pitch.hub->GetPlayerTransformByOnFieldId(7)->sceneObject(),
                                    view->passTargetSelector2DList[2]);
    EXPECT_EQ(view->currentPassTargetIndex, 2) << "another selector moves the choice";
    EXPECT_EQ(view->passTargetSelector->transform()->position(), Vector3(-10, 0.1f, 0));

    // Letting go depends on the selector being the one already chosen; the mate's object is not
    // needed, so null is accepted here. The 3D selector is hidden, not destroyed.
    view->OnPassTargetSelectorClick(7, nullptr, view->passTargetSelector2DList[2]);
    EXPECT_FALSE(view->selectedPassTargetSelector2D);
    EXPECT_EQ(view->passTargetName, "");
    EXPECT_EQ(view->currentPassTargetIndex, -1);
    EXPECT_FALSE(view->passTargetSelector->activeSelf());
    PrefabCache::PassTargetSelector2D = nullptr;
}

}
}
