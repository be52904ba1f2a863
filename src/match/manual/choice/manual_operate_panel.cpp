/*
 * Stops match time while the player chooses what the athlete on the ball does, and runs the
 * dribble, pass and shoot views, the countdown and the idle instruction around that choice. Init
 * comes first, as it links the views and fetches the audio players. ShowManualOperateView then
 * opens a choice: it resets the state, holds the time scale and starts two delayed routines, one
 * showing the controls and one starting the countdown. From there Update works on unscaled time,
 * and AutoManualOperate takes over if the deadline passes. OnClearTouchManual ends the input, and
 * ClearManualOperateView later takes down what the choice put up.
 */
#include "match/manual/choice/manual_operate_panel.h"

#include "match/hud/hud_view_helpers.h"
#include "match/manual/choice/manual_operate_dribble_view.h"
#include "match/manual/choice/manual_operate_pass_view.h"
#include "match/manual/choice/manual_operate_selector.h"

#include "match/cutscenes/camera/camera_ctrl.h"
#include "match/host/hub/game_hub.h"
#include "match/hud/fight_menu_manager.h"
#include "match/hud/prefab_cache.h"
#include "match/manual/choice/manual_operation_processor.h"
#include "match/models/match_info_model.h"
#include "match/models/team/athlete.h"
#include "match/scene/audio/audio_manager.h"
#include "match/scene/audio/audio_player.h"
#include "match/scene/audio/ui_sound_manager.h"
#include "match/scene/commentary/commentary_manager.h"
#include "platform/engine/animator/animator.h"
#include "platform/engine/canvas/text/text.h"
#include "platform/engine/frame/time.h"
#include "platform/engine/scene/waits.h"

#include <cmath>

namespace qx {

using namespace Engine;
using namespace Engine::UI;
using CoreGame::UI::Models::Athlete;
using CoreGame::UI::Models::MatchInfoModel;
using CoreGame::UI::Views::FightMenuManager;
using CoreGame::UI::Views::HudView::Show;

namespace {

constexpr const char* ClickCategory = "manualOperateClick";
constexpr const char* OverEffectCategory = "manualOperateOverEffect";

// May be null, so callers test the result before using it.
Ref<MatchInfoModel> Model() {
    return MatchInfoModel::Built();
}

// The first choice of a match waits longer before its controls and countdown.
float OpeningDelay(const Entity::ManualOperateAction& action) {
    return action.ManualOperateTimes() == 1 ? 2.5f : 0.5f;
}

}

// While this holds, the panel leaves out camera binding, nearby skill zones, pass selectors, the
// shoot view and the countdown, so that only dribbling is offered. Without a model it is false.
bool ManualOperatePanel::IsDribbleStepPending() {
    const Ref<MatchInfoModel> model = Model();
    return model && model->IsTrainingDribbleStage() && !model->IsDribbleTrainingDone();
}

// Decides more than visibility: PlayCountdown tests the stored result before it checks the
// deadline, so false also means the choice never times out. Without a model the countdown is on.
bool ManualOperatePanel::ShowsCountdown() {
    const Ref<MatchInfoModel> model = Model();
    if (!model)
        return true;
    if (model->IsTrainingCampMatch() || IsDribbleStepPending())
        return false;
    if (model->IsTrainingSkillButtonZoneStage())
        return model->IsSkillZoneButtonTrainingDone();
    return true;
}

void ManualOperatePanel::Init() {
    PATCHABLE();
    AudioManager::CreatePlayer(ClickCategory);
    AudioManager::CreatePlayer(OverEffectCategory);
    clickAudioPlayer = AudioManager::GetPlayer(ClickCategory);
    overEffectAudioPlayer = AudioManager::GetPlayer(OverEffectCategory);
    if (const Ref<CameraCtrl> camera = CameraCtrl::GetInstance())
        mainCamera = camera->camera;
    NowTimeScale = 1;
    // With a scale of 0, scaled time stands still during a choice, so every wait and timer in this
    // panel has to use realtime or unscaled time.
    SlowdownTimeScale = 0;
    SelectedManualOperateType = ManualOperateType::Invalid;
    fightMenuManager = FightMenuManager::GetInstance();
    if (dribbleView) {
        // The back reference is set before Init so that the view can already reach its panel
        // there; the same goes for the other two views.
        dribbleView->manualOperateView = this;
        dribbleView->Init();
    }
    if (passView) {
        passView->manualOperateView = this;
        passView->Init();
    }
    if (shootView) {
        shootView->manualOperateView = this;
        shootView->Init();
    }
    InitSelectionCommentObj();
    SetInstructionWaitingTime();
}

void ManualOperatePanel::ShowManualOperateView(const Entity::ManualOperateAction& manualOperateAction,
                                               const Ref<SceneObject>& manualOperateAthleteObject,
                                               const Ref<Athlete>& athlete) {
    PATCHABLE(manualOperateAction, manualOperateAthleteObject, athlete);
    Show(screenCameraManipulatorObj, true);

    sceneObject()->SetActive(true);
    CurrentButtonId = 1;
    SelectedButtonId = 0;
    DisableInstructionTimeCounter = false;
    SelectedManualOperateType = ManualOperateType::Invalid;
    ManualOperateButtonObjectList = List<Ref<ManualOperateObjInfo>>();
    IsInCameraOperating = false;
    isShowingSkillZones = false;
    // A choice that timed out on the cancel mark must not refuse the next one's first pass.
    IsOperationCanceled = false;
    if (passView)
        passView->InitManualOperatePassStates();
    manualOperationInstructionTimeCounter = 0;

    ManualOperateAthlete = athlete;
    ManualOperateAthleteObject = manualOperateAthleteObject;
    ManualOperateAthletePosition =
        manualOperateAthleteObject ? manualOperateAthleteObject->transform()->position() : Vector3();
    ManualOperateAction = manualOperateAction;

    // Seconds, counted from the end of the opening delay and not from here: a first choice waits
    // 2.5 s, so its deadline falls about 17.5 s after opening.
    countdownDuration = 15;
    isShowCountdown = ShowsCountdown();
    Show(countdownObject, false);
    // The running scale must be saved before it is overwritten, as OnDestroy puts back
    // NowTimeScale. Opening a second choice while the scale is still 0 would save 0 and lose the
    // real value.
    NowTimeScale = Time::timeScale();
    Time::timeScale(SlowdownTimeScale);
    holdsTimeScale = true;

    if (const Ref<CommentaryManager> commentary = CommentaryManager::GetInstance())
        commentary->OnManualOperate(manualOperateAction,
                                    ManualOperationProcessor::GetInstance()->ManualOperateAthleteId);
    SetInstructionWaitingTime();
    if (fightMenuManager)
        fightMenuManager->SetManualOperateScreenEffect(true);

    IsShowingNearbySkillZone = false;
    if (!IsDribbleStepPending()) {
        BindCameraArea();
        IsShowingNearbySkillZone = InitNearbySkillUI();
    }
    if (manualOperateAthleteObject && ManualOperationProcessor::GetInstance()->ManualOperateAthleteId >= 0)
        DisplayAthleteName(ManualOperationProcessor::GetInstance()->ManualOperateAthleteId, false, false, false, "",
                           false);
    // A training-camp choice with no instructed receiver has no pass controls.
    if (passView &&
        (!(Model() && Model()->IsTrainingCampMatch()) || manualOperateAction.InstructionNextBallCatcher() != -1))
        passView->InitManualOperatePassUI();
    if (dribbleView)
        dribbleView->InitManualOperateDribbleUI();
    if (!IsDribbleStepPending() && shootView)
        shootView->InitManualOperateShootUI();

    // Neither shortcut is taken here, so controls and countdown wait for the same opening delay:
    // 2.5 s for the first choice, 0.5 s for later ones.
    ShowManualOperateObjects(false, false);
    SetGuideSignState();

    const Ref<MatchInfoModel> model = Model();
    if (model && model->IsTrainingSkillButtonZoneStage() && !model->IsSkillZoneButtonTrainingDone() &&
        IsShowingNearbySkillZone && nearbySkillZoneDirection != Vector2::zero() && fightMenuManager) {
        // The longest possible waiting time keeps the idle instruction from starting while the
        // guide page is open. The page's callback sets it to 0, which makes the instruction due
        // without further idling.
        SetInstructionWaitingTime(std::numeric_limits<float>::max());
        fightMenuManager->ShowCommentaryPage(false, "match_skillButtonZone_guide0", "core_2",
                                             Action<>([self = Weak<ManualOperatePanel>(this)] {
                                                 // The page may call back after the panel is gone, so
                                                 // the callback holds it weakly.
                                                 if (const Ref<ManualOperatePanel> panel = self.Lock())
                                                     panel->SetInstructionWaitingTime(0);
                                             }),
                                             true);
    }
}

// isTraining cuts the wait for the controls to 0.1 s, and isNowShow starts the countdown at the
// end of the frame; each flag affects only its own routine. In the training camp the instruction
// is started as well, after 2.5 s on the first choice and 0.9 s on later ones, which is 0.4 s
// behind the normal delay of the controls.
void ManualOperatePanel::ShowManualOperateObjects(bool isTraining, bool isNowShow) {
    PATCHABLE(isTraining, isNowShow);
    ShowManualOperateTipsOrChanceView();
    const Ref<MatchInfoModel> model = Model();
    const float delay = OpeningDelay(ManualOperateAction);
    if (model && model->IsTrainingCampMatch())
        StartRoutine(StartFirstManualOperateInstruction(ManualOperateAction.ManualOperateTimes() == 1 ? 2.5f : 0.9f));
    StartRoutine(Activate(Weak<ManualOperatePanel>(this), isTraining ? 0.1f : delay));
    StartRoutine(StartCountdownAfter(Weak<ManualOperatePanel>(this), delay, isNowShow));
}

Routine ManualOperatePanel::Activate(Weak<ManualOperatePanel> panel, float delay) {
    // A wait on scaled time would not end while the time scale is 0. The panel may be destroyed
    // meanwhile, hence the weak handle that is locked only afterwards.
    co_yield New<WaitForSecondsRealtime>(delay);
    const Ref<ManualOperatePanel> self = panel.Lock();
    if (!self)
        co_return;
    if (self->dribbleView) {
        self->dribbleView->ActivatedSelectorObjs();
        const Ref<MatchInfoModel> model = Model();
        if (model && model->IsManualDribbleUnlocked())
            self->dribbleView->ShowDribbleJoystick();
    }
    // During a pending dribble step the pass selectors stay inactive, though the pass view itself
    // may have been set up.
    if (self->passView && !IsDribbleStepPending())
        self->passView->ActivatedSelectorObjs();
    Show(self->screenCameraManipulatorObj, true);
    self->ShowManualOperateButtonObjects();
}

Routine ManualOperatePanel::StartCountdownAfter(Weak<ManualOperatePanel> panel, float delay, bool atFrameEnd) {
    if (atFrameEnd)
        co_yield New<WaitForEndOfFrame>();
    else
        co_yield New<WaitForSecondsRealtime>(delay);
    const Ref<ManualOperatePanel> self = panel.Lock();
    if (!self)
        co_return;
    // Taken after the wait, so the opening delay does not use up any of the countdown.
    self->countdownEndTime = Time::unscaledTime() + self->countdownDuration;
    // Set even when no countdown is shown, because PlayCountdown also needs it to count idle time
    // for the instruction.
    self->isStartCountdown = true;
    Show(self->countdownObject, self->isShowCountdown);
}

// Connects the touch area to the camera and leaves it inactive; Activate shows it once the opening
// delay is over. The handlers hold the panel weakly, so the area does not keep it alive.
void ManualOperatePanel::BindCameraArea() {
    PATCHABLE();
    if (!screenCameraManipulatorObj)
        return;
    const Ref<ManualOperateEventHandler> area = screenCameraManipulatorObj->GetComponent<ManualOperateEventHandler>();
    screenCameraManipulatorObj->SetActive(false);
    if (!area)
        return;
    const Weak<ManualOperatePanel> self(this);
    area->OnButtonDownEvent = ManualOperatePointerEventDelegate([self](const Ref<PointerEventData>&) {
        if (const Ref<ManualOperatePanel> panel = self.Lock()) {
            // A touch on the camera area ends a running instruction, and the flag below stops a
            // new one from starting until the finger is lifted.
            panel->EndManualOperationInstruction();
            panel->IsInCameraOperating = true;
        }
    });
    area->OnDragEvent = ManualOperatePointerEventDelegate([self](const Ref<PointerEventData>& eventData) {
        if (const Ref<ManualOperatePanel> panel = self.Lock()) {
            // Dragging counts as activity, so the idle time starts again from zero.
            panel->manualOperationInstructionTimeCounter = 0;
            if (const Ref<CameraCtrl> camera = CameraCtrl::GetInstance())
                camera->OnFingerRotate(eventData->delta);
        }
    });
    area->OnButtonUpEvent = ManualOperatePointerEventDelegate([self](const Ref<PointerEventData>&) {
        if (const Ref<ManualOperatePanel> panel = self.Lock()) {
            panel->IsInCameraOperating = false;
            const Ref<MatchInfoModel> model = Model();
            // In the training camp the instruction returns at once on release instead of after the
            // idle wait.
            if (model && model->IsTrainingCampMatch())
                panel->ShowManualOperationInstruction();
        }
    });
}

void ManualOperatePanel::Update() {
    PATCHABLE();
    // Must run before the text is written: on a timeout it clears isStartCountdown, and the label
    // is then left alone. Rounding up shows 14.2 s left as 15 and 0.3 s as 1, and the clamp keeps
    // an untimed choice from going below 0.
    PlayCountdown();
    if (isStartCountdown && countdownText)
        countdownText->text(
            std::to_string(static_cast<int>(std::ceil(std::max(0.0f, countdownEndTime - Time::unscaledTime())))));
}

void ManualOperatePanel::PlayCountdown() {
    PATCHABLE();
    if (!isStartCountdown)
        return;
    const float now = Time::unscaledTime();
    // Idle time grows only while the counter is enabled; the deadline runs on regardless.
    if (!DisableInstructionTimeCounter)
        manualOperationInstructionTimeCounter += Time::unscaledDeltaTime();
    if (isShowCountdown) {
        if (now > countdownEndTime) {
            AutoManualOperate();
            return;
        }
        // Open skill zones are closed in the last 0.2 s, at 14.8 s of a 15 s countdown, so that
        // they are dealt with before the timeout.
        if (isShowingSkillZones && now > countdownEndTime - 0.2f) {
            HideSkillZones(nullptr);
            return;
        }
    }
    // The counter is not reset here, so it is IsInInstruction that keeps the instruction from
    // being started again on every frame.
    if (manualOperationInstructionTimeCounter > instructionWaitingTime && !IsInInstruction && !IsInCameraOperating &&
        !isShowingSkillZones)
        ShowManualOperationInstruction();
}

void ManualOperatePanel::AutoManualOperate() {
    PATCHABLE();
    // Cleared first, so the timeout cannot fire a second time: PlayCountdown returns at once
    // without it.
    isStartCountdown = false;
    ManualOperationProcessor::GetInstance()->AutoManualOperate();
    UISoundManager::Stop();
    if (const Ref<DribbleTargetSelector> selector = dribbleView ? dribbleView->DribbleSelectorScript() : nullptr)
        Show(selector->unpressedWithBallCircle, true);
    sceneObject()->SetActive(false);
}

// Stops the deadline and the idle counter together but leaves the panel active, unlike
// AutoManualOperate.
void ManualOperatePanel::EndCountdown() {
    PATCHABLE();
    isStartCountdown = false;
    Show(countdownObject, false);
    UISoundManager::Stop();
}

// Looks at the ring's own active flag, and is false when the view or the ring does not exist.
bool ManualOperatePanel::IsManualOperateBallOwnerEffectActive() const {
    PATCHABLE();
    const Ref<SceneObject> ring = dribbleView ? dribbleView->DribbleSelectorObj() : nullptr;
    return ring && ring->activeSelf();
}

// Ends input without closing the choice: holdsTimeScale stays set, so OnDestroy would still
// restore the time scale after this.
void ManualOperatePanel::OnClearTouchManual() {
    PATCHABLE();
    EndManualOperationInstruction();
    IsInOperating = false;
    DisableInstructionTimeCounter = false;
    if (passView)
        passView->OnClearTouchManual();
    if (dribbleView)
        dribbleView->OnClearTouchManual();
    Show(screenCameraManipulatorObj, false);
    if (const Ref<GameHub> hub = GameHub::GetInstance())
        hub->SetFingerTestActive(false);
    InActiveUnselectedButtons();
    EndCountdown();
}

// Returns a duration for the effect of the selected action, or -1 if there is none to show. Pass
// and dribble also raise IsShowingOverEffect, which stays up until ClearManualOperateView.
float ManualOperatePanel::ShowOverEffect() {
    PATCHABLE();
    switch (SelectedManualOperateType) {
    case ManualOperateType::SkillPass:
    case ManualOperateType::CustomPass:
        IsShowingOverEffect = true;
        return 0.75f;
    case ManualOperateType::SkillDribble:
    case ManualOperateType::CustomDribble:
        if (dribbleView)
            dribbleView->PlayFootPrintFinishAnimation();
        IsShowingOverEffect = true;
        return 1;
    case ManualOperateType::Shoot:
        for (const Ref<ManualOperateObjInfo>& info : ManualOperateButtonObjectList) {
            // Only the selected shoot button with a live object qualifies; if its background or
            // animator is absent, the search goes on and ends in -1.
            if (info->buttonId != SelectedButtonId || !info->isShoot || !info->obj)
                continue;
            const Ref<ManualOperateButton> button = info->obj->GetComponent<ManualOperateButton>();
            if (button && button->shootBg)
                if (const Ref<Animator> animator = button->shootBg->GetComponent<Animator>()) {
                    animator->Play("EffectOperateButtonOver");
                    return 0.817f;
                }
        }
        return -1;
    default:
        return -1;
    }
}

void ManualOperatePanel::ClearManualOperateView() {
    PATCHABLE();
    // Gives up the claim without writing the time scale, so that a later OnDestroy does not put an
    // outdated NowTimeScale over the current one.
    holdsTimeScale = false;
    RemoveDisplayedNames();
    ClearManualOperateButtonObjects();
    if (dribbleView)
        dribbleView->ClearManualDribbleView();
    if (passView)
        passView->ClearManualPassView();
    // Areas opened in the last moments of a choice, and their catcher, must not outlive it.
    for (const Ref<SceneObject>& area : skillZones) {
        // Detached first, so a pooled area no longer depends on the parent it was shown under.
        area->transform()->SetParent(nullptr);
        area->SetActive(false);
        if (PrefabCache::AdvicedSkillAreaPool)
            PrefabCache::AdvicedSkillAreaPool->ReturnObject(area);
    }
    // Emptied after the loop, so a second call cannot return the same areas to the pool twice.
    skillZones = List<Ref<SceneObject>>();
    isShowingSkillZones = false;
    isMovingSkillZoneCamera = false;
    HideFullScreenButton();
    sceneObject()->SetActive(false);
    Show(CancelText, false);
    IsShowingOverEffect = false;
    ShowSelectionComment();
}

void ManualOperatePanel::OnDestroy() {
    PATCHABLE();
    // A match left while its choice is open must not leave the game standing still.
    if (holdsTimeScale)
        Time::timeScale(NowTimeScale);
    // A panel destroyed before Init has fetched no players, so there is nothing to release.
    if (clickAudioPlayer)
        AudioManager::DestroyPlayer(ClickCategory);
    if (overEffectAudioPlayer)
        AudioManager::DestroyPlayer(OverEffectCategory);
    if (SelectionCommentObj)
        EngineObject::Destroy(SelectionCommentObj);
}

}
