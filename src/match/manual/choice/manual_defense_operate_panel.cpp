/*
 * Runs the defence choice on screen, from freezing the game to reporting the chosen option.
 * Opening saves and replaces the time scale, fills in the odds and keeps the buttons hidden for
 * 1.5 s; then the countdown starts, or in the training stage a guide page. A press, or Auto when
 * the time runs out, locks the buttons and reaches ManualDefenseOperationProcessor 0.63 s later.
 * All waits read unscaled time, because scaled time stands still at scale 0. The Init without
 * arguments resets the state that each opening relies on, so it belongs before the first one.
 */
#include "app/binding/lua_function.h"
#include "app/binding/lua_table.h"
#include "app/components/lua_behaviour.h"
#include "foundation/language/language_converter.h"
#include "match/cutscenes/camera/camera_ctrl.h"
#include "match/host/hub/game_hub.h"
#include "match/hud/athlete_labels.h"
#include "match/hud/fight_menu_manager.h"
#include "match/hud/hud_view_helpers.h"
#include "match/hud/match_ui.h"
#include "match/hud/prefab_cache.h"
#include "match/manual/choice/manual_operate_panel.h"
#include "match/manual/choice/manual_operation_processor.h"
#include "match/manual/choice/transparent_player.h"
#include "match/models/match_info_model.h"
#include "match/models/team/athlete.h"
#include "match/scene/audio/ui_sound_manager.h"
#include "match/scene/commentary/commentary_manager.h"
#include "platform/engine/animator/animator.h"
#include "platform/engine/canvas/rect_transform.h"
#include "platform/engine/canvas/surface/canvas.h"
#include "platform/engine/canvas/text/text.h"
#include "platform/engine/canvas/widgets/button.h"
#include "platform/engine/frame/time.h"
#include "platform/engine/render/camera.h"
#include "platform/engine/scene/waits.h"
#include "platform/runtime/numbers.h"
#include "resources/res_manager.h"

namespace qx {

using namespace Engine;
using namespace Engine::UI;
using CoreGame::UI::Models::Athlete;
using CoreGame::UI::Models::MatchInfoModel;
using CoreGame::UI::Views::AthleteLabelData;
using CoreGame::UI::Views::FightMenuManager;
using CoreGame::UI::Views::MatchUI;
using Option = ManualDefenseOperateType;
using CoreGame::UI::Views::HudView::Show;

namespace {

// The bounds are strict: 0.65 is still B and 0.3 still C.
Entity::ThreatLevel LevelOfChance(float p) {
    return p > 0.65f ? Entity::ThreatLevel::A : p > 0.3f ? Entity::ThreatLevel::B : Entity::ThreatLevel::C;
}

}

// The order is steal, help, follow, foul, and callers index by it. For p = 0.3 the result is 0.4,
// 0.7, about 0.72 and 1. Nothing is capped here: p = 0.6 gives help 1.2, which the display brings
// down.
std::array<float, 4> ManualDefenseOperatePanel::OptionChances(float p) {
    return {p + 0.1f, p * 5 / 3 + 0.2f, (p * 5 + 1) / 6 + 0.3f, 1};
}

int ManualDefenseOperatePanel::ShownPercent(float p) {
    PATCHABLE_STATIC(p);
    // A chance of 1 or more shows as 99. An exact half goes to the even neighbour, so 0.125 gives
    // 12.
    const float q = p >= 1 ? 0.99f : p;
    return RoundToEven(q * 100);
}

void ManualDefenseOperatePanel::Awake() {
    PATCHABLE();
    const Weak<ManualDefenseOperatePanel> self(this);
    // The effect object and the threat level are passed as member pointers, so they are read from
    // the panel at the press and not at Awake, when the levels of a later choice are not known
    // yet.
    const auto bind = [&](const Ref<Button>& button, Ref<SceneObject> ManualDefenseOperatePanel::* anim,
                          Entity::ThreatLevel ManualDefenseOperatePanel::* threat, Option type) {
        if (!button)
            return;
        button->onClick->AddListener(Action<>([self, anim, threat, type] {
            // The weak handle keeps the listener from holding the panel alive, and a press after
            // its end does nothing. Foul passes no level and gets the white effect.
            if (const Ref<ManualDefenseOperatePanel> panel = self.Lock())
                panel->Press((*panel).*anim, threat ? panel->GetAnimName((*panel).*threat) : "ButtonEffectWhite", type);
        }));
    };
    bind(ButtonSteal, &ManualDefenseOperatePanel::AnimSteal, &ManualDefenseOperatePanel::ThreatLevelSteal,
         Option::Steal);
    bind(ButtonHelpDefense, &ManualDefenseOperatePanel::AnimHelpDefense, &ManualDefenseOperatePanel::ThreatLevelHelp,
         Option::HelpDefense);
    bind(ButtonFollow, &ManualDefenseOperatePanel::AnimFollow, &ManualDefenseOperatePanel::ThreatLevelFollow,
         Option::Follow);
    bind(ButtonFoul, &ManualDefenseOperatePanel::AnimFoul, nullptr, Option::Foul);
    InitSelectionCommentObj();
}

// The effect object is shown before its animator plays the state; it stays on until HideAnimations
// runs at the next opening.
void ManualDefenseOperatePanel::Press(const Ref<SceneObject>& anim, const std::string& state, Option type) {
    Show(anim, true);
    if (anim)
        if (const Ref<Animator> animator = anim->GetComponent<Animator>())
            animator->Play(state);
    OnManualDefenseOperateEnd(type);
}

void ManualDefenseOperatePanel::InitSelectionCommentObj() {
    PATCHABLE();
    // Awake can run before Init has filled in the manager, hence the way round through the
    // singleton.
    const Ref<FightMenuManager> root = fightMenuManager ? fightMenuManager : FightMenuManager::GetInstance();
    // Leaving here keeps the script null, which ShowResultComment checks before it shows a result.
    if (!PrefabCache::SelectionComment || !root)
        return;
    SelectionCommentObj =
        Cast<SceneObject>(EngineObject::Instantiate(PrefabCache::SelectionComment, root->transform(), false));
    SelectionCommentScript = SelectionCommentObj->GetComponent<SelectionComment>();
    SelectionCommentObj->transform()->localScale(Vector3(1, 1, 1));
}

void ManualDefenseOperatePanel::OnDestroy() {
    PATCHABLE();
    // A match left while its choice is open must not leave the game standing still.
    if (holdsTimeScale)
        Time::timeScale(NowTimeScale);
    // The comment hangs under the HUD root and not under this panel, so it would outlive the
    // panel.
    if (SelectionCommentObj)
        EngineObject::Destroy(SelectionCommentObj);
}

void ManualDefenseOperatePanel::Init() {
    PATCHABLE();
    countdownDuration = 0;
    countdownEndTime = 0;
    NowTimeScale = 1;
    // Both scales are 0, so the game stands still during a choice with or without a countdown.
    SlowdownTimeScale = 0;
    stopTimeScale = 0;
    isStartCountdown = false;
    isShowCountdown = true;
    matchInfoModel = MatchInfoModel::Built();
    GameHubInstance = GameHub::GetInstance();
    isTrainingCampMatch = matchInfoModel && matchInfoModel->IsTrainingCampMatch();
    // True from the start outside the training stage; within it, the first finished choice sets
    // it.
    defenseTrainingFinished = !(matchInfoModel && matchInfoModel->IsTrainingDefenseStage());
    if (!fightMenuManager)
        fightMenuManager = FightMenuManager::GetInstance();
    nameDisplayedOnFieldIds = List<int>();
}

void ManualDefenseOperatePanel::ShowManualDefenseOperateView(const Entity::ManualDefenseOperateAction& action,
                                                             const Ref<SceneObject>& manualOperateAthleteObject,
                                                             const Ref<Athlete>& athlete,
                                                             int manualOperateAthleteOnfieldId, int attackerOnfieldId) {
    PATCHABLE(action, manualOperateAthleteObject, athlete, manualOperateAthleteOnfieldId, attackerOnfieldId);
    // The previous choice ended with all buttons locked, and a training guide may have locked some
    // as well.
    SetAllButtonEnabled(true);
    sceneObject()->SetActive(true);
    // The buttons stay out of sight until StartCountdown, while the odds and switches below are
    // already being set.
    Show(UIPanel, false);
    Show(HandGuidance, false);
    manualDefenseOperateAction = action;
    // Sets the length of the countdown in seconds and freezes the game before the opening wait
    // begins.
    Init(15);
    StartRoutine(StartCountDown());
    DisplayAthleteName(manualOperateAthleteOnfieldId);
    DisplayAthleteName(attackerOnfieldId);
    if (const Ref<CommentaryManager> commentary = CommentaryManager::GetInstance())
        commentary->OnManualDefenseOperate(action);
    // The record switches these three; Follow is left as it is and serves as the guide's choice
    // when neither steal nor help is enabled.
    Show(ButtonSteal, action.IsStealEnabled());
    Show(ButtonFoul, action.IsFoulEnabled());
    Show(ButtonHelpDefense, action.IsHelpDefenseEnabled());
    SetProbabilityText();
    HideAnimations();
}

void ManualDefenseOperatePanel::Init(float duration) {
    PATCHABLE(duration);
    countdownDuration = duration;
    const Ref<MatchInfoModel> model = matchInfoModel ? matchInfoModel : MatchInfoModel::Built();
    const bool trainingStage = model && model->IsTrainingDefenseStage();
    // A training camp or a training defence stage has no countdown, so there the choice waits for
    // a press. Elsewhere the flag from Init decides, which is true outside the training stage.
    isShowCountdown = isTrainingCampMatch || trainingStage ? false : defenseTrainingFinished;
    // Saved before the next line overwrites it; the other way round, OnDestroy would put back the
    // frozen scale.
    NowTimeScale = Time::timeScale();
    Time::timeScale(isShowCountdown ? SlowdownTimeScale : stopTimeScale);
    holdsTimeScale = true;
}

Routine ManualDefenseOperatePanel::StartCountDown() {
    PATCHABLE();
    return StartCountDownSteps(Weak<ManualDefenseOperatePanel>(this));
}

// The routine holds the panel weakly, so a panel that goes away during the wait is not kept alive
// and no countdown starts.
Routine ManualDefenseOperatePanel::StartCountDownSteps(Weak<ManualDefenseOperatePanel> panel) {
    const float start = Time::unscaledTime();
    // Waits at least one frame, then until 1.5 s of real time have passed: a start at 100 ends on
    // the first frame at 101.5 or later.
    do
        co_yield New<WaitForEndOfFrame>();
    while (Time::unscaledTime() - start < 1.5f);
    if (const Ref<ManualDefenseOperatePanel> self = panel.Lock())
        self->StartCountdown();
}

void ManualDefenseOperatePanel::StartCountdown() {
    PATCHABLE();
    // With 15 s, a start at 200 expires on the first frame after 215.
    countdownEndTime = Time::unscaledTime() + countdownDuration;
    // Set even when no countdown is shown; PlayCountdown tests both flags, so a training choice
    // does not run out.
    isStartCountdown = true;
    Show(countdownObject, isShowCountdown);
    Show(UIPanel, true);
    const Ref<MatchInfoModel> model = MatchInfoModel::Built();
    // The guide opens while the stage is unfinished, so a second choice in the same stage comes
    // without it.
    if (model && model->IsTrainingDefenseStage() && !defenseTrainingFinished)
        ShowTrainingInstruction();
}

void ManualDefenseOperatePanel::Update() {
    PATCHABLE();
    PlayCountdown();
}

void ManualDefenseOperatePanel::PlayCountdown() {
    PATCHABLE();
    if (isShowCountdown && isStartCountdown && Time::unscaledTime() > countdownEndTime) {
        // Lowered before the end is reported, so the next frame cannot report Auto again.
        isStartCountdown = false;
        OnManualDefenseOperateEnd(Option::Auto);
        UISoundManager::Stop();
    }
}

// Lowering the flag also keeps a timeout from following a button already pressed, since Update
// goes on during the closing delay.
void ManualDefenseOperatePanel::EndCountdown() {
    PATCHABLE();
    isStartCountdown = false;
    Show(countdownObject, false);
    UISoundManager::Stop();
}

void ManualDefenseOperatePanel::OnManualDefenseOperateEnd(Option t) {
    PATCHABLE(t);
    // Locked first, so a second press cannot report another option during the 0.63 s delay.
    SetAllButtonEnabled(false);
    EndCountdown();
    const Ref<MatchInfoModel> model = MatchInfoModel::Built();
    // Any option finishes the training, not just the one the guide pointed at.
    if (model && model->IsTrainingDefenseStage())
        defenseTrainingFinished = true;
    StartRoutine(DelayOperateEnd(t, 0.63f));
}

Routine ManualDefenseOperatePanel::DelayOperateEnd(ManualDefenseOperateType t, float waitingTime) {
    PATCHABLE(t, waitingTime);
    return DelayOperateEndSteps(Weak<ManualDefenseOperatePanel>(this), t, waitingTime);
}

Routine ManualDefenseOperatePanel::DelayOperateEndSteps(Weak<ManualDefenseOperatePanel>, Option t, float waitingTime) {
    // Real time again, as the game may be frozen; the press effect has this long to show. The
    // report needs the processor and not the panel.
    const float start = Time::unscaledTime();
    do
        co_yield New<WaitForEndOfFrame>();
    while (Time::unscaledTime() - start < waitingTime);
    ManualDefenseOperationProcessor::GetInstance()->OnManualDefenseOperateEnd(t);
}

void ManualDefenseOperatePanel::SetAllButtonEnabled(bool enabled) {
    PATCHABLE(enabled);
    for (const Ref<Button>& button : {ButtonSteal, ButtonHelpDefense, ButtonFollow, ButtonFoul})
        if (button)
            button->interactable(enabled);
}

void ManualDefenseOperatePanel::SetProbabilityText() {
    PATCHABLE();
    // The indexes below follow the order of OptionChances: help is 1 and follow is 2, whatever the
    // order of the buttons.
    const std::array<float, 4> chances = OptionChances(manualDefenseOperateAction.BaseStealProbability());
    SetProbabilityTextAndColorByProbability(chances[0], TextStealProbability);
    SetProbabilityTextAndColorByProbability(chances[1], TextHelpDefenseProbability);
    SetProbabilityTextAndColorByProbability(chances[2], TextFollowProbability);
    SetProbabilityTextAndColorByProbability(chances[3], TextFoulProbability);
}

void ManualDefenseOperatePanel::SetProbabilityTextAndColorByProbability(float p, const Ref<Text>& text) {
    PATCHABLE(p, text);
    if (!text)
        return;
    // The same cap as in ShownPercent, so text and colour agree: 1.2 shows 99 in the colour of
    // level A.
    const float q = p >= 1 ? 0.99f : p;
    text->text(LanguageConverter::GetLangValue("match_success_probability", {std::to_string(ShownPercent(p))}));
    text->color(ManualDefenseOperateConfig::GetCommentRingColor(LevelOfChance(q)));
}

void ManualDefenseOperatePanel::SetRingColor() {
    PATCHABLE();
    const std::array<float, 4> chances = OptionChances(manualDefenseOperateAction.BaseStealProbability());
    // Foul has neither ring nor level. The levels stored here pick the effect that a later press
    // plays.
    SetRingColorByProbability(chances[0], RingSteal, ThreatLevelSteal);
    SetRingColorByProbability(chances[1], RingHelpDefense, ThreatLevelHelp);
    SetRingColorByProbability(chances[2], RingFollow, ThreatLevelFollow);
}

void ManualDefenseOperatePanel::SetRingColorByProbability(float p, const Ref<Graphic>& ring,
                                                          Entity::ThreatLevel& threat) {
    PATCHABLE(p, ring, threat);
    // Stored even without a ring, because Press needs the level. The chance needs no cap here, as
    // anything above 0.65 is A.
    threat = LevelOfChance(p);
    if (ring)
        ring->color(ManualDefenseOperateConfig::GetCommentRingColor(threat));
}

// The strings are animator state names and must match the states of the effect objects.
std::string ManualDefenseOperatePanel::GetAnimName(Entity::ThreatLevel threat) {
    PATCHABLE(threat);
    switch (threat) {
    case Entity::ThreatLevel::A:
        return "ButtonEffectGreen";
    case Entity::ThreatLevel::B:
        return "ButtonEffectYellow";
    case Entity::ThreatLevel::C:
        return "ButtonEffectRed";
    default:
        return "ButtonEffectWhite";
    }
}

void ManualDefenseOperatePanel::HideAnimations() {
    PATCHABLE();
    for (const Ref<SceneObject>& anim : {AnimSteal, AnimHelpDefense, AnimFollow, AnimFoul})
        Show(anim, false);
}

void ManualDefenseOperatePanel::DisplayAthleteName(int onFieldId) {
    PATCHABLE(onFieldId);
    const Ref<GameHub> hub = GameHubInstance ? GameHubInstance : GameHub::GetInstance();
    const Ref<MatchUI> ui = MatchUI::GetInstance();
    if (!hub || !ui || !fightMenuManager)
        return;
    // Two steps: the id on the field leads to the athlete's id, and that to the model that carries
    // the name.
    const Ref<Athlete> athlete = ui->GetAthlete(hub->GetAthleteId(onFieldId));
    if (!athlete)
        return;
    const auto label = New<AthleteLabelData>();
    label->athlete = athlete;
    if (const Ref<Transform> body = hub->GetPlayerTransformByOnFieldId(onFieldId))
        label->athleteObj = body->sceneObject();
    label->labelText = athlete->DisplayName().value_or("");
    label->displayTime = 100;
    fightMenuManager->DisplayLabel(label);
    // Noted only once the label is up, so the list names just the labels that closing has to take
    // down.
    nameDisplayedOnFieldIds.Add(onFieldId);
}

void ManualDefenseOperatePanel::RemoveAthleteName(int onFieldId) {
    PATCHABLE(onFieldId);
    if (fightMenuManager)
        fightMenuManager->RemoveLabel(onFieldId);
    // Taken off the list too, so that closing does not remove the label a second time.
    nameDisplayedOnFieldIds.Remove(onFieldId);
}

void ManualDefenseOperatePanel::RemoveDisplayedNames() {
    PATCHABLE();
    if (fightMenuManager)
        for (int id : nameDisplayedOnFieldIds)
            fightMenuManager->RemoveLabel(id);
    nameDisplayedOnFieldIds = List<int>();
}

void ManualDefenseOperatePanel::ClearManualOperateView() {
    PATCHABLE();
    // From here on OnDestroy leaves the time scale alone; this method does not restore it either.
    holdsTimeScale = false;
    if (fightMenuManager && fightMenuManager->dribblePlayerScript)
        fightMenuManager->dribblePlayerScript->Hide();
    RemoveDisplayedNames();
    sceneObject()->SetActive(false);
}

void ManualDefenseOperatePanel::ShowTrainingInstruction() {
    PATCHABLE();
    // Marked when the guide is about to open, not when the player closes it or finishes the
    // choice.
    if (const Ref<MatchInfoModel> model = MatchInfoModel::Built())
        model->IsDefenseTrainingDone(true);
    const Ref<SceneObject> page =
        Cast<SceneObject>(EngineObject::Instantiate(Quarrix::VantelFramework::ResManager::LoadRes(
            "Assets/QuarrixRes/Game/UI/Scene/PlayerGuide/CommentaryPage.prefab")));
    const Ref<LuaBehaviour> script = page ? page->GetComponent<LuaBehaviour>() : nullptr;
    const Ref<Vesper::LuaTable> table = script ? script->lua() : nullptr;
    const Ref<Vesper::LuaFunction> initView = table ? table->Get<Vesper::LuaFunction>("InitView") : nullptr;
    // If the page, its script or the function is missing, the guide's steps are skipped and all
    // buttons stay usable.
    if (!initView)
        return;
    const auto& action = manualDefenseOperateAction;
    // The first enabled of steal and help is taught, else follow. The text, the audio and the
    // button in the closing callback each repeat this order and must change together.
    const char* key = action.IsStealEnabled()         ? "match_steal_guide"
                      : action.IsHelpDefenseEnabled() ? "match_helpDefend_guide"
                                                      : "match_follow_guide";
    const char* audio = action.IsStealEnabled() ? "core_5" : action.IsHelpDefenseEnabled() ? "core_6" : "core_7";
    const Weak<ManualDefenseOperatePanel> self(this);
    // Runs when the Lua page calls it back, perhaps after the panel has gone, hence the weak
    // handle. It reads the record again from the panel and captures no copy.
    const Action<> onClose([self] {
        const Ref<ManualDefenseOperatePanel> panel = self.Lock();
        if (!panel)
            return;
        const auto& record = panel->manualDefenseOperateAction;
        const Ref<Button> guided = record.IsStealEnabled()         ? panel->ButtonSteal
                                   : record.IsHelpDefenseEnabled() ? panel->ButtonHelpDefense
                                                                   : panel->ButtonFollow;
        // Leaves the guided button as the one that can be pressed; the next opening unlocks the
        // rest.
        for (const Ref<Button>& button :
             {panel->ButtonSteal, panel->ButtonHelpDefense, panel->ButtonFollow, panel->ButtonFoul})
            if (button && button != guided)
                button->interactable(false);
        if (panel->HandGuidance && guided) {
            const Ref<RectTransform> hand = TryCast<RectTransform>(panel->HandGuidance->transform());
            const Ref<RectTransform> target = TryCast<RectTransform>(guided->transform());
            // The position is copied unconverted, so the hand lands on the button only while both
            // share the same parent and anchors.
            if (hand && target)
                hand->anchoredPosition(target->anchoredPosition());
            panel->HandGuidance->SetActive(true);
        }
    });
    // The table goes first because a Lua method expects its own table as self.
    initView->Call({Value::From(table), Value::From(false), Value::From(LanguageConverter::GetLangValue(key)),
                    Value::From(std::string(audio)), Value::From(onClose), Value::From(true)});
}

Vector2 ManualDefenseOperatePanel::ScreenPointToCanvasPoint(Vector3 screenPos) {
    PATCHABLE(screenPos);
    const Ref<CameraCtrl> camera = CameraCtrl::GetInstance();
    // Without a camera or canvas the pixels are returned unconverted.
    if (!camera || !camera->camera || !fightMenuManager || !fightMenuManager->selfCanvas)
        return {screenPos.x, screenPos.y};
    const Ref<RectTransform> canvas = TryCast<RectTransform>(fightMenuManager->selfCanvas->transform());
    const Rect area = canvas ? canvas->rect() : Rect(0, 0, 1, 1);
    // Scales by canvas size over camera pixels: on a canvas 1280 wide and a camera 2560 wide, x =
    // 1000 becomes 500. A canvas without a rectangle counts as 1 by 1, which gives fractions of
    // the screen.
    return {screenPos.x * area.width / static_cast<float>(camera->camera->pixelWidth()),
            screenPos.y * area.height / static_cast<float>(camera->camera->pixelHeight())};
}

void ManualDefenseOperatePanel::ShowResultComment(int id, Entity::ManualDefenseResult result) {
    PATCHABLE(id, result);
    const Ref<GameHub> hub = GameHubInstance ? GameHubInstance : GameHub::GetInstance();
    const Ref<CameraCtrl> camera = CameraCtrl::GetInstance();
    if (!hub || !camera || !camera->camera || !SelectionCommentScript)
        return;
    // The athlete's world position goes to camera pixels and then to canvas units; the comment
    // sits 30 units above that point.
    const Vector2 point = ScreenPointToCanvasPoint(camera->camera->WorldToScreenPoint(hub->GetPlayerPosition(id)));
    SelectionCommentScript->SetAnchoredPosition3D(Vector3(point.x, point.y + 30, 0));
    SelectionCommentScript->SetCommentText(ManualDefenseOperateConfig::GetCommentText(result));
    SelectionCommentScript->SetCommentTextColor(ManualDefenseOperateConfig::GetCommentTextColor(result));
    SelectionCommentScript->RebindAnimator();
}

}
