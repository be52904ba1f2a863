/*
 * Turns what the simulation reports during play into athlete labels, panels, camera moves and
 * calls to the crowd and stadium. Actions and effects end in a label with a name or a rate. Shots
 * and saves run as a sequence: the start stores shooter and shot, the camera moves, its end
 * callback shows the panels and arms the touch layer, later reports update the percentage, and the
 * end of the ball's flight clears the state. The input flags and inSaveOperation link these steps.
 * Automatic play and replays resume the simulation instead of waiting for touch, except for the
 * scripted shot skill.
 */
#include "foundation/helpers/scene_helpers.h"
#include "foundation/language/language_converter.h"
#include "foundation/logging/log.h"
#include "match/animation/team/team_state_manager.h"
#include "match/cutscenes/camera/camera_ctrl.h"
#include "match/cutscenes/replay/playback_center.h"
#include "match/host/clock/time_line.h"
#include "match/host/emulator_input.h"
#include "match/host/hub/game_hub.h"
#include "match/hud/athlete_labels.h"
#include "match/hud/coach/coach_skill_manager.h"
#include "match/hud/fight_menu_manager.h"
#include "match/hud/hud_scripts.h"
#include "match/hud/match_ui.h"
#include "match/hud/menu/note_panel_view.h"
#include "match/manual/gesture/finger_test.h"
#include "match/models/match_info_model.h"
#include "match/models/team/athlete.h"
#include "match/models/team/skill_ids.h"
#include "match/scene/audio/audience_audio_manager.h"
#include "match/scene/players/player_manager.h"
#include "match/scene/stadium/stadium_manager.h"
#include "platform/engine/frame/time.h"
#include "platform/engine/scene/waits.h"

#include <fmt/format.h>

namespace qx::CoreGame::UI::Views {

using namespace Engine;
using Entity::ActionType;
using Models::Athlete;
using Models::MatchInfoModel;
using Panel = MatchConstants::CurrentUIPanel;

namespace {

/// How long a name label stays, in real seconds.
constexpr float NameLabelSeconds = 1.2f;
/// Below this an extra probability counts as none.
constexpr float ExtraProbabilityEpsilon = 0.002f;
/// The skill whose shot the scripts take care of: the facade neither arms the touch layer nor releases the
/// simulation for it.
constexpr std::string_view ScriptedShotSkill = "F04c";

// Rounds to a whole percent, so the text can read 0 or 100 for a probability that IsUncertain
// accepts: 0.004 becomes 0.4 and shows as 0, while 0.996 becomes 99.6 and shows as 100.
std::string Percentage(float probability) {
    return std::to_string(RoundToEven(probability * 100.0f));
}

// Gives panels the rounding that Percentage gives label text, but as a number: 0.237 becomes 24.
// Nothing is clamped here, so a caller whose value may leave 0 to 1 has to clamp it first, as
// OnPostShoot does.
int PercentageOf(float probability) {
    return RoundToEven(probability * 100.0f);
}

// Exactly 0 or 1 is a settled outcome with no rate to show. A NaN fails both comparisons and is
// treated as settled too.
bool IsUncertain(float probability) {
    return probability > 0 && probability < 1;
}

// A report without an athlete action, or with one that holds no shoot action, yields a default
// ShootAction, so callers can read the skill id and goal probability without testing first.
Entity::ShootAction ShootOf(const Entity::Action& action) {
    const std::optional<Entity::AthleteAction> athleteAction = action.AthleteAction();
    return athleteAction ? athleteAction->ShootAction().value_or(Entity::ShootAction()) : Entity::ShootAction();
}

Ref<MatchInfoModel> Model() {
    return MatchInfoModel::Built();
}

// Without a model the match counts as neither automatic nor a replay, so shots by the user's side
// and saves then take the manual path.
bool IsAuto() {
    const Ref<MatchInfoModel> model = Model();
    return model && model->IsAuto();
}

bool IsReplay() {
    const Ref<MatchInfoModel> model = Model();
    return model && model->IsReplay();
}

}

// The id is an on-field slot that finds the scene object, while athleteId finds the athlete's
// data; they have to describe the same player, or the label shows one athlete's name on another's
// object.
void MatchUI::OnPlayerActionStart(int id, int athleteId, ActionType athleteActionType, float successProbability,
                                  const Entity::Action& action, float extraDPSProbability) {
    PATCHABLE(id, athleteId, athleteActionType, successProbability, action, extraDPSProbability);
    if (PlaybackCenter::GetInstance()->InPlaybackMode())
        return;
    OnAthleteAction(athleteId, athleteActionType, GetAthleteObject(id), successProbability, false, action,
                    extraDPSProbability);
}

void MatchUI::OnAthleteAction(int athleteId, ActionType athleteActionType, const Ref<SceneObject>& athleteObject,
                              float successProbability, bool isSkillCast, const Entity::Action& action,
                              float extraDPSProbability) {
    PATCHABLE(athleteId, athleteActionType, athleteObject, successProbability, isSkillCast, action,
              extraDPSProbability);
    const Ref<Athlete> athlete = GetAthlete(athleteId);
    // Passes and dribbles carry a rate of their own. The other listed actions show the name alone,
    // and an unlisted action shows nothing.
    switch (athleteActionType) {
    case ActionType::Move:
    case ActionType::Shoot:
    case ActionType::Save:
    case ActionType::Catch:
        OnDisplayName(athlete, athleteObject);
        break;
    case ActionType::Dribble:
        OnDribbleAction(athlete, successProbability, athleteObject, extraDPSProbability);
        break;
    case ActionType::Pass:
        OnPassAction(athlete, successProbability, athleteObject, extraDPSProbability);
        break;
    default:
        break;
    }
}

// Names are held back during a manual save, from OnSaveOperationStart until OnShootBallFlyEnd;
// rate labels do not pass through this test. A null athlete, or one without a display name, gives
// a label with empty text rather than no label.
void MatchUI::OnDisplayName(const Ref<Athlete>& athlete, const Ref<SceneObject>& athleteObject) {
    PATCHABLE(athlete, athleteObject);
    if (inSaveOperation || !fightMenuManager)
        return;
    const Ref<AthleteLabelData> label = New<AthleteLabelData>();
    label->athlete = athlete;
    label->athleteObj = athleteObject;
    label->labelText = athlete ? athlete->DisplayName().value_or("") : "";
    label->displayTime = NameLabelSeconds;
    fightMenuManager->DisplayLabel(label);
}

// A pass that is certain or impossible falls back to the plain name. For example, 1 shows the
// name, while 0.65 shows the pass rate in the middle colour.
void MatchUI::OnPassAction(const Ref<Athlete>& athlete, float successProbability, const Ref<SceneObject>& athleteObject,
                           float extraProbability) {
    PATCHABLE(athlete, successProbability, athleteObject, extraProbability);
    if (!IsUncertain(successProbability)) {
        OnDisplayName(athlete, athleteObject);
        return;
    }
    DisplayRateLabel(athlete, athleteObject, successProbability, extraProbability, "match_passRate",
                     "match_extraPassRate", CalcSuccessColor(successProbability));
}

// Follows the same rule as OnPassAction with the dribble texts. These two are the callers that
// choose a colour; the rates from OnAthleteEffect leave the label's own colour in place.
void MatchUI::OnDribbleAction(const Ref<Athlete>& athlete, float successProbability,
                              const Ref<SceneObject>& athleteObject, float extraProbability) {
    PATCHABLE(athlete, successProbability, athleteObject, extraProbability);
    if (!IsUncertain(successProbability)) {
        OnDisplayName(athlete, athleteObject);
        return;
    }
    DisplayRateLabel(athlete, athleteObject, successProbability, extraProbability, "match_dribbleRate",
                     "match_extraDribbleRate", CalcSuccessColor(successProbability));
}

Color MatchUI::CalcSuccessColor(float successProbability) {
    PATCHABLE(successProbability);
    // Widening to double decides the borders. 0.7f becomes about 0.69999999, which is below 0.7
    // and gets the middle colour; 0.3f becomes about 0.30000001, which is not below 0.3 and gets
    // the middle colour as well. Comparing in float would move 0.7f to the last colour.
    const double probability = successProbability;
    if (probability < 0.3)
        return {1, 0.1176f, 0, 1};
    if (probability < 0.7)
        return {1, 0.953f, 0, 1};
    return {0.0235f, 0.9647f, 0, 1};
}

void MatchUI::DisplayRateLabel(const Ref<Athlete>& athlete, const Ref<SceneObject>& athleteObject,
                               float successProbability, float extraProbability, std::string_view key,
                               std::string_view extraKey, std::optional<Color> textColor) {
    if (!fightMenuManager)
        return;
    const Ref<AthleteLabelData> label = New<AthleteLabelData>();
    label->athlete = athlete;
    label->athleteObj = athleteObject;
    // The size of the extra counts, not its sign, so a reduction is shown too: -0.05 passes "-5"
    // as the second argument. The extra text receives two arguments and the plain text one, so the
    // two language entries are not interchangeable.
    label->labelText = std::abs(extraProbability) <= ExtraProbabilityEpsilon
                           ? LanguageConverter::GetLangValue(std::string(key), {Percentage(successProbability)})
                           : LanguageConverter::GetLangValue(
                                 std::string(extraKey), {Percentage(successProbability), Percentage(extraProbability)});
    // Set for rate labels alone; OnDisplayName leaves both fields at their defaults. One athlete
    // effect can send up to four labels of this priority in a row, which is where the rule for
    // equals matters.
    label->priority = 2;
    label->replaceWithEqualPriority = true;
    if (textColor)
        label->textColor = *textColor;
    fightMenuManager->DisplayLabel(label);
}

// The effect carries a slot, so the athlete id is looked up before the athlete. The four rates are
// tried in turn and settled ones produce nothing: an effect with a steal rate of 0.4 and zeros
// elsewhere gives a single label with 40 in it.
void MatchUI::OnAthleteEffect(const Entity::AthleteEffect& effect) {
    PATCHABLE(effect);
    const Ref<Athlete> athlete = GetAthlete(AthleteIdOfSlot(effect.Id()));
    const Ref<SceneObject> athleteObject = GetAthleteObject(effect.Id());
    OnPrepareInterceptAction(athlete, effect.InterceptRate(), athleteObject, effect.ExtraInterceptRate());
    OnPrepareStealAction(athlete, effect.StealRate(), athleteObject, effect.ExtraStealRate());
    OnInfluenceAction(athlete, effect.InfluenceRate(), athleteObject, effect.ExtraInfluenceRate());
    OnSaveAction(athlete, effect.SaveRate(), athleteObject, effect.ExtraSaveRate());
}

// Unlike OnPassAction, a settled rate does not fall back to the name. OnAthleteEffect makes this
// call for whatever effect arrives, so a fallback would put up a name label for a rate that is
// simply 0. The steal, influence and save methods keep the same rule.
void MatchUI::OnPrepareInterceptAction(const Ref<Athlete>& athlete, float successProbability,
                                       const Ref<SceneObject>& athleteObject, float extraProbability) {
    PATCHABLE(athlete, successProbability, athleteObject, extraProbability);
    if (IsUncertain(successProbability))
        DisplayRateLabel(athlete, athleteObject, successProbability, extraProbability, "match_interceptRate",
                         "match_extraInterceptRate", std::nullopt);
}

void MatchUI::OnPrepareStealAction(const Ref<Athlete>& athlete, float successProbability,
                                   const Ref<SceneObject>& athleteObject, float extraProbability) {
    PATCHABLE(athlete, successProbability, athleteObject, extraProbability);
    if (IsUncertain(successProbability))
        DisplayRateLabel(athlete, athleteObject, successProbability, extraProbability, "match_stealRate",
                         "match_extraStealRate", std::nullopt);
}

void MatchUI::OnInfluenceAction(const Ref<Athlete>& athlete, float successProbability,
                                const Ref<SceneObject>& athleteObject, float extraProbability) {
    PATCHABLE(athlete, successProbability, athleteObject, extraProbability);
    if (IsUncertain(successProbability))
        DisplayRateLabel(athlete, athleteObject, successProbability, extraProbability, "match_influenceRate",
                         "match_extraInfluenceRate", std::nullopt);
}

// The save rate reaches the labels here; a Save action in OnAthleteAction shows only the name.
void MatchUI::OnSaveAction(const Ref<Athlete>& athlete, float successProbability, const Ref<SceneObject>& athleteObject,
                           float extraProbability) {
    PATCHABLE(athlete, successProbability, athleteObject, extraProbability);
    if (IsUncertain(successProbability))
        DisplayRateLabel(athlete, athleteObject, successProbability, extraProbability, "match_saveRate",
                         "match_extraSaveRate", std::nullopt);
}

void MatchUI::OnAthleteSkill(const Entity::AthleteSkill& skill) {
    PATCHABLE(skill);
    OnSkillCast(AthleteIdOfSlot(skill.OnfieldId()), skill, GetAthleteObject(skill.OnfieldId()));
}

// The two receivers are independent: without a menu manager the crowd still learns of the skill,
// and without a crowd the label is still requested.
void MatchUI::OnSkillCast(int athleteId, const Entity::AthleteSkill& skill, const Ref<SceneObject>& athleteObject) {
    PATCHABLE(athleteId, skill, athleteObject);
    if (fightMenuManager)
        fightMenuManager->OnSkillLabelDisplay(GetAthlete(athleteId), athleteObject, skill);
    if (const Ref<AudienceAudioManager> crowd = AudienceAudioManager::GetInstance())
        crowd->OnSkillCast(athleteId, skill);
}

// The menu manager gets the buff before the marked skill set changes, so during its call the set
// still holds the state from before this buff.
void MatchUI::OnAthleteBuff(const Entity::AthleteBuff& buff) {
    PATCHABLE(buff);
    if (fightMenuManager)
        fightMenuManager->OnAthleteBuff(buff);
    UpdateMarkedSkillSet(buff);
}

// State 0 adds the skill and any other state removes it; a buff without a marked skill id changes
// nothing. The buff carries an athlete id that is used directly, unlike effects and skills, whose
// slot has to be converted first.
void MatchUI::UpdateMarkedSkillSet(const Entity::AthleteBuff& buff) {
    PATCHABLE(buff);
    const std::string skillId = buff.MarkedSkillId().value_or("");
    if (skillId.empty())
        return;
    const Ref<Athlete> athlete = GetAthlete(buff.AthleteId());
    if (!athlete || !athlete->MarkedSkillSet())
        return;
    if (buff.State() == 0)
        athlete->MarkedSkillSet()->Add(skillId);
    else
        athlete->MarkedSkillSet()->Remove(skillId);
}

void MatchUI::OnPlayerCoachSkillCast(const Entity::CoachSkillFrame& frame) {
    PATCHABLE(frame);
    if (fightMenuManager && fightMenuManager->coachSkillManager)
        fightMenuManager->coachSkillManager->OnPlayerCoachSkillCast(frame);
}

void MatchUI::OnOpponentCoachSkillCast(const Entity::CoachSkillFrame& frame) {
    PATCHABLE(frame);
    if (fightMenuManager && fightMenuManager->coachSkillManager)
        fightMenuManager->coachSkillManager->OnOpponentCoachSkillCast(frame);
}

// Stores the shooter and the shot before anything else, because OnShootCameraMoveEnd reads those
// members. Automatic play, an opponent's shot and the scripted skill end here; an ordinary shot by
// the user's side goes on to the shoot panel and the camera.
void MatchUI::OnShootStart(int shooterSlot, Vector3 ballPositionOnShoot, Vector3 playerPositionOnShoot,
                           const Entity::Action& shoot) {
    PATCHABLE(shooterSlot, ballPositionOnShoot, playerPositionOnShoot, shoot);
    shootAthleteId = AthleteIdOfSlot(shooterSlot);
    shootAthlete = GetAthlete(shootAthleteId);
    shootAthleteAction = ShootOf(shoot);
    const bool isAuto = IsAuto();
    const bool isPlayer = GameHub::IsPlayer(shooterSlot);
    const bool isScripted = shootAthleteAction.SkillId() == ScriptedShotSkill;
    // An opponent's ordinary shot resumes the simulation at once and leaves the note button alone.
    // The same shot in automatic play also disables the button, and a scripted shot in automatic
    // play disables the button without resuming.
    if (isAuto || !isPlayer || isScripted) {
        if (!isScripted) {
            Log::Info("DataProvider continue on ShootStart");
            ResumeSimulation();
        }
        if (isAuto && fightMenuManager)
            fightMenuManager->DisableNoteButton();
        return;
    }
    // From here on isAuto is false and isPlayer is true. A replay can still get this far; it is
    // told apart in OnShootCameraMoveEnd.
    if (fightMenuManager) {
        fightMenuManager->DisableNoteButton();
        fightMenuManager->SetPanelActive(Panel::PLAYER_SHOOT_PANEL, true);
        fightMenuManager->SetManualOperateScreenEffect(true);
        fightMenuManager->InitPlayerShootPanel(PercentageOf(shootAthleteAction.GoalProbability()));
    }
    const Ref<CameraCtrl> camera = CameraCtrl::GetInstance();
    // With no camera the end step runs directly. It is the step that releases a replay and arms
    // the touch layer for a manual shot, so leaving it out would stall the sequence.
    if (!camera) {
        LogMissingOnce("match camera");
        OnShootCameraMoveEnd(Weak<MatchUI>(this), shooterSlot, shoot, isAuto, isPlayer);
        return;
    }
    // The callback takes a weak handle and copies of the arguments, since it may run after this
    // method has returned and after the interface has gone.
    camera->OnShootViewStart(ballPositionOnShoot, playerPositionOnShoot,
                             [self = Weak<MatchUI>(this), shooterSlot, shoot, isAuto, isPlayer] {
                                 OnShootCameraMoveEnd(self, shooterSlot, shoot, isAuto, isPlayer);
                             });
}

// Static, with a weak handle, so that a camera move that outlasts the interface ends here without
// touching it. The panels are shown before the simulation is released or the touch layer is armed.
void MatchUI::OnShootCameraMoveEnd(const Weak<MatchUI>& self, int shooterSlot, const Entity::Action& shoot, bool isAuto,
                                   bool isPlayer) {
    const Ref<MatchUI> ui = self.Lock();
    if (!ui)
        return;
    const bool isReplay = IsReplay();
    const Ref<FightMenuManager> root = ui->fightMenuManager;
    if (root)
        root->ShowPlayerShootPanel(shooterSlot, ShootOf(shoot), isPlayer && !isReplay && !isAuto);
    ui->ShowShootFloatPanel(shooterSlot, ui->shootAthlete, ui->shootAthleteAction, false);
    // A replay already contains the outcome of the shot, so the simulation goes on without arming
    // the touch layer.
    if (isReplay || !isPlayer) {
        Log::Info("DataProvider continue on ShootStart");
        ResumeSimulation();
        return;
    }
    const Ref<FingerTest> touch = root ? root->fingerTest : nullptr;
    if (!touch) {
        ui->LogMissingOnce("touch layer");
        return;
    }
    VantelGameObjectExtension::FastSetActive(touch->sceneObject(), !isAuto);
    // The interface may go away between arming and this callback, so the weak handle is locked
    // again instead of capturing the strong reference held above.
    touch->OnTouchShootActivated(shoot, [self] {
        const Ref<MatchUI> owner = self.Lock();
        if (!owner)
            return;
        owner->ApplyScreenEffect("Default");
        if (owner->fightMenuManager)
            owner->fightMenuManager->OnTouchShootDeactivated();
    });
}

// The touch flag is tested first and sends the percentage to the shoot panel. Otherwise, during a
// save operation, the manual save flag chooses between updating the save panel and hiding the
// floating one. With no touch shot and no save operation, the report changes nothing.
void MatchUI::OnPostShoot(const Entity::PostShootAction& postShootAction) {
    PATCHABLE(postShootAction);
    if (!fightMenuManager)
        return;
    // Clamped because PercentageOf does not do it: 1.04 would otherwise show as 104.
    const int percentage = PercentageOf(std::clamp(postShootAction.GoalProbability(), 0.0f, 1.0f));
    const Ref<EmulatorInput> input = EmulatorInput::GetInstance();
    if (input->GetIsTouchShoot())
        fightMenuManager->UpdatePlayerShootPanel(percentage);
    else if (inSaveOperation) {
        if (input->GetIsManualSave())
            fightMenuManager->UpdateSaveOperationPanel(percentage);
        else
            fightMenuManager->HideShootFloatPanel();
    }
}

void MatchUI::OnShootBallFlyEnd(int shooterSlot, Entity::ShootResult shootResult) {
    PATCHABLE(shooterSlot, shootResult);
    const Ref<EmulatorInput> input = EmulatorInput::GetInstance();
    // Both flags are cleared whatever the result, because OnPostShoot chooses its panel by them; a
    // touch flag left over would send the percentage of a later save to the shoot panel.
    input->SetIsTouchShoot(false);
    input->SetIsManualSave(false);
    // A caught ball gives the note button back, unless the note panel's own object is already
    // active.
    if (shootResult == Entity::ShootResult::Catched && fightMenuManager && fightMenuManager->note &&
        !fightMenuManager->note->sceneObject()->activeSelf())
        fightMenuManager->EnableNoteButton();
    if (shootResult == Entity::ShootResult::Goal) {
        const Ref<MatchInfoModel> model = Model();
        // The goal animation is for goals by the user's side and needs the model's consent; a
        // penalty shoot-out or a training camp match rules it out. OnGoal below runs for goals of
        // either side.
        if (model && model->IsPlayDeadBallAnimation() && GameHub::IsPlayer(shooterSlot) &&
            !TeamStateManager::GetInstance()->InPenaltyShootOut() && !model->IsTrainingCampMatch())
            OnPlayGoalAnimation();
        OnGoal(AthleteIdOfSlot(shooterSlot), TimeLine::Exists() ? TimeLine::GetInstance()->TLMatchTime() : 0);
        if (fightMenuManager)
            fightMenuManager->SetIsGoal(true);
    }
    // The save state is dropped last, so name labels stay held back while the goal handling above
    // runs.
    if (inSaveOperation) {
        if (fightMenuManager)
            fightMenuManager->DisableShootTargetIndicator();
        inSaveOperation = false;
    }
}

// A penalty shoot-out or training camp skips the goal and score panels, but the stadium is still
// told and the name panel still switched on. For the stadium, "home" means the user's side and
// "away" the opponent.
void MatchUI::OnGoal(int athleteId, float matchTime) {
    PATCHABLE(athleteId, matchTime);
    lastAthleteId = athleteId;
    const bool isPlayer = IsPlayer(athleteId);
    if (!TeamStateManager::GetInstance()->InPenaltyShootOut() && !HudScripts::IsTrainingCamp(Model()) &&
        fightMenuManager) {
        fightMenuManager->ShowPlayerGoalPanel(GetAthlete(athleteId), isPlayer, matchTime);
        fightMenuManager->MoveTeamScorePanel();
    }
    if (const Ref<StadiumManager> stadium = StadiumManager::GetInstance())
        stadium->OnGoal(isPlayer ? "home" : "away");
    SetPanel(Panel::PLAYER_NAME_PANEL, true);
}

void MatchUI::OnPlayGoalAnimation() {
    PATCHABLE();
    if (fightMenuManager)
        fightMenuManager->PlayGoalAnimation();
}

void MatchUI::OnStopGoalAnimation() {
    PATCHABLE();
    if (fightMenuManager)
        fightMenuManager->StopGoalAnimation();
}

// Serves both sequences, with isSaveOperation telling the menu manager which one is running. In
// training camp no floating panel is requested.
void MatchUI::ShowShootFloatPanel(int shooterId, const Ref<Athlete>& floatAthlete,
                                  const Entity::ShootAction& floatShootAction, bool isSaveOperation) {
    PATCHABLE(shooterId, floatAthlete, floatShootAction, isSaveOperation);
    if (HudScripts::IsTrainingCamp(Model()) || !fightMenuManager)
        return;
    fightMenuManager->ShowShootFloatPanel(floatAthlete, PercentageOf(floatShootAction.GoalProbability()), shooterId,
                                          isSaveOperation);
}

// Counterpart of OnShootStart for a shot the user may save. It stores the same shot members, then
// either lets the simulation go on at once or opens the save panel and moves the camera.
void MatchUI::OnSaveOperationStart(int shooterSlot, const Entity::Action& shoot) {
    PATCHABLE(shooterSlot, shoot);
    shootAthleteId = AthleteIdOfSlot(shooterSlot);
    shootAthlete = GetAthlete(shootAthleteId);
    shootAthleteAction = ShootOf(shoot);
    if (fightMenuManager)
        fightMenuManager->DisableNoteButton();
    const bool isAuto = IsAuto();
    const bool isReplay = IsReplay();
    const Ref<GameHub> hub = GameHub::GetInstance();
    if (isReplay || isAuto) {
        Log::Info("DataProvider continue on SaveOperationStart");
        // The hub starts waiting before the simulation is resumed, so the wait is in place when
        // play goes on to the result.
        if (hub)
            hub->StartWaitSaveResult(shooterSlot);
        ResumeSimulation();
        return;
    }
    // Set for manual saves alone, since automatic play and replays have returned above. It holds
    // back name labels and steers OnPostShoot until OnShootBallFlyEnd clears it.
    inSaveOperation = true;
    if (fightMenuManager) {
        fightMenuManager->InitSaveOperationPanel(shootAthleteAction);
        fightMenuManager->SetManualOperateScreenEffect(true);
    }
    StartRoutine(DelayTransparentizeGoalNet(Weak<MatchUI>(this)));
    const Ref<CameraCtrl> camera = CameraCtrl::GetInstance();
    // isAuto and isReplay are both false from here on, so the end step shows the save panel in its
    // manual form and activates the touch layer. Without a camera that step runs directly.
    if (!camera) {
        LogMissingOnce("match camera");
        OnSaveCameraMoveEnd(Weak<MatchUI>(this), shooterSlot, shoot, isAuto, isReplay);
        return;
    }
    camera->StartSaveOperationCamera(shooterSlot, [self = Weak<MatchUI>(this), shooterSlot, shoot, isAuto, isReplay] {
        OnSaveCameraMoveEnd(self, shooterSlot, shoot, isAuto, isReplay);
    });
}

void MatchUI::OnSaveCameraMoveEnd(const Weak<MatchUI>& self, int shooterSlot, const Entity::Action& shoot, bool isAuto,
                                  bool isReplay) {
    const Ref<MatchUI> ui = self.Lock();
    if (!ui)
        return;
    ui->ShowShootFloatPanel(shooterSlot, ui->shootAthlete, ui->shootAthleteAction, true);
    const Ref<FightMenuManager> root = ui->fightMenuManager;
    if (root) {
        // Removes the labels already on screen; the test in OnDisplayName only keeps new names
        // from being added.
        root->RemoveAllLabel();
        root->ShowSaveOperationPanel(!isReplay && !isAuto);
    }
    const Ref<FingerTest> touch = root ? root->fingerTest : nullptr;
    if (touch) {
        VantelGameObjectExtension::FastSetActive(touch->sceneObject(), !isAuto);
        // In a manual save the hub starts waiting for the result from this callback, not when the
        // save operation starts. The slot is copied because the callback outlives this call.
        touch->OnSaveOperationActivated(shoot, [self, shooterSlot] {
            const Ref<MatchUI> owner = self.Lock();
            if (!owner)
                return;
            owner->ApplyScreenEffect("Default");
            if (owner->fightMenuManager)
                owner->fightMenuManager->OnSaveOperationDeactivated();
            if (const Ref<GameHub> hub = GameHub::GetInstance())
                hub->StartWaitSaveResult(shooterSlot);
        });
    } else {
        ui->LogMissingOnce("touch layer");
    }
    if (root && HudScripts::IsTrainingCamp(Model()))
        root->ShowTrainingCampOperationTips();
}

// The handle is taken by value so that it lives in the coroutine's frame across the wait; a
// reference to the caller's temporary would dangle. The wait runs in real time, so slowed match
// time does not stretch it, and an interface gone by then is skipped.
Routine MatchUI::DelayTransparentizeGoalNet(Weak<MatchUI> self) {
    co_yield New<WaitForSecondsRealtime>(0.9f);
    if (const Ref<MatchUI> ui = self.Lock())
        ui->TransparentizeGoalNet();
}

// This and the next three methods pass straight to the stadium and do nothing while there is none.
void MatchUI::EnableGoalNet() {
    PATCHABLE();
    if (const Ref<StadiumManager> stadium = StadiumManager::GetInstance())
        stadium->EnableGoalNet();
}

void MatchUI::DisableGoalNet() {
    PATCHABLE();
    if (const Ref<StadiumManager> stadium = StadiumManager::GetInstance())
        stadium->DisableGoalNet();
}

void MatchUI::TransparentizeGoalNet() {
    PATCHABLE();
    if (const Ref<StadiumManager> stadium = StadiumManager::GetInstance())
        stadium->TransparentizeGoalNet();
}

void MatchUI::UndoTransparentizeGoalNet() {
    PATCHABLE();
    if (const Ref<StadiumManager> stadium = StadiumManager::GetInstance())
        stadium->UndoTransparentizeGoalNet();
}

// The index in the array is the slot and the value is the athlete id. A short array is allowed: 7
// entries dress slots 0 to 6, while entries past the eleventh are ignored.
void MatchUI::UpdateMeshAndKit(const Array<int>& toAthleteId, bool updateDeadBallTimeAthletes) {
    PATCHABLE(toAthleteId, updateDeadBallTimeAthletes);
    const Ref<PlayerManager> players = PlayerManager::GetInstance();
    if (!players || !toAthleteId)
        return;
    // Only the user's side, slots 0 to 10, is dressed anew.
    for (int slot = 0; slot < std::min(11, toAthleteId.Count()); ++slot)
        players->UpdateSingleMeshAndKit(slot, toAthleteId[slot], updateDeadBallTimeAthletes);
}

void MatchUI::UpdateSingleMeshAndKitInDeadBallTime(int onfieldId, int athleteId) {
    PATCHABLE(onfieldId, athleteId);
    if (const Ref<PlayerManager> players = PlayerManager::GetInstance())
        players->UpdateSingleMeshAndKitInDeadBallTime(onfieldId, athleteId);
}

void MatchUI::EqualizePlayersHeight(const List<int>& onfieldIds) {
    PATCHABLE(onfieldIds);
    if (const Ref<PlayerManager> players = PlayerManager::GetInstance())
        players->EqualizePlayersHeight(onfieldIds);
}

void MatchUI::RestorePlayersOriginalHeight() {
    PATCHABLE();
    if (const Ref<PlayerManager> players = PlayerManager::GetInstance())
        players->RestorePlayersOriginalHeight();
}

}
