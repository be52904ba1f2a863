/*
 * Builds, activates and tears down the touch controls of a pass choice: a selector on the acting
 * athlete, target selectors on the receivers and a tap handler for the screen. It also ranks pass
 * candidates. InitManualOperatePassStates forgets the previous choice, InitManualOperatePassUI
 * builds the objects and fills the lists, ActivatedSelectorObjs shows them and ClearManualPassView
 * destroys them. A receiver is known by its index in the current action, which ReceiverId turns
 * into an on-field id. The catch footprints outlast single choices and are merely hidden and
 * detached in between.
 */
#include "match/manual/choice/manual_operate_pass_view.h"

#include "match/host/hub/game_hub.h"
#include "match/hud/athlete_labels.h"
#include "match/hud/fight_menu_manager.h"
#include "match/hud/hud_view_helpers.h"
#include "match/hud/prefab_cache.h"
#include "match/manual/choice/manual_operate_button.h"
#include "match/manual/choice/manual_operate_panel.h"
#include "match/manual/choice/manual_operate_selector.h"
#include "match/manual/choice/pass_rules.h"
#include "match/manual/choice/transparent_player.h"
#include "match/manual/gesture/instruction_hand.h"
#include "match/manual/gesture/shoot_line_manager.h"
#include "match/models/match_info_model.h"
#include "match/models/team/athlete.h"
#include "match/models/team/team.h"
#include "platform/engine/animator/animator.h"
#include "platform/engine/canvas/rect_transform.h"
#include "platform/engine/canvas/widgets/button.h"
#include "platform/engine/frame/time.h"

#include <cmath>

namespace qx {

using namespace Engine;
using CoreGame::UI::Models::MatchInfoModel;
using CoreGame::UI::Views::FightMenuManager;
using CoreGame::UI::Views::HudView::Show;

namespace {

// Action() returns this by reference when there is no panel, so it needs a lifetime beyond any
// call.
const Entity::ManualOperateAction emptyAction;

// A null original gives null, which callers must expect. A null parent puts the copy at the scene
// root, and the final false keeps its local placement rather than its world placement.
Ref<SceneObject> MakeUnder(const Ref<EngineObject>& original, const Ref<SceneObject>& parent) {
    if (!original)
        return nullptr;
    const Ref<SceneObject> object =
        Cast<SceneObject>(EngineObject::Instantiate(original, parent ? parent->transform() : nullptr, false));
    return object;
}

void AddLabel(const Ref<FightMenuManager>& hud, const Ref<SceneObject>& label, const Ref<SceneObject>& followed,
              Vector3 offset, Vector2 pixels) {
    if (hud && hud->athleteLabelsComponent && label)
        hud->athleteLabelsComponent->AddLabel(label, followed, offset, pixels, false, false, 0, nullptr, 0);
}

void RemoveLabel(const Ref<FightMenuManager>& hud, const Ref<SceneObject>& label) {
    if (hud && hud->athleteLabelsComponent && label)
        hud->athleteLabelsComponent->RemoveLabel(label);
}

}

// The small components.

void PassTargetSelector2D::Init(int onFieldId, const Ref<SceneObject>& player) {
    PATCHABLE(onFieldId, player);
    manualPassTargetOnFieldId = onFieldId;
    playerObj = player;
}

// Outer and inner button lead to the same OnClick. The listener holds the selector weakly, so a
// button does not keep it alive and a click after it is gone does nothing.
void PassTargetSelector2D::Start() {
    PATCHABLE();
    const Ref<PassTargetSelector2D> self(this);
    for (const Ref<UI::Button>& button : {selfBtn, innerBtn})
        if (button)
            button->onClick->AddListener(Action<>([weak = Weak<PassTargetSelector2D>(self)] {
                if (const Ref<PassTargetSelector2D> selector = weak.Lock())
                    selector->OnClick();
            }));
}

void PassTargetSelector2D::OnClick() {
    PATCHABLE();
    if (clickHandler)
        clickHandler(manualPassTargetOnFieldId, playerObj, Ref<PassTargetSelector2D>(this));
}

void PassTargetSelector2D::AddBtnListener(const ClickHandler& handler) {
    PATCHABLE(handler);
    clickHandler += handler;
}

Ref<SceneObject> PassTargetSelector2D::GetInnerObject() {
    PATCHABLE();
    return innerBtn ? innerBtn->sceneObject() : nullptr;
}

CandidatePassTarget::CandidatePassTarget(Vector3 position, int threatLevel, float threatToEnemyGoal)
    : position(position), threatLevel(threatLevel), threatToEnemyGoal(threatToEnemyGoal) {
    PATCHABLE_CONSTRUCTOR(position, threatLevel, threatToEnemyGoal);
}

// Sorts the higher threat level first: level 3 against level 1 gives -1. Equal levels fall to
// threatToEnemyGoal, where the result of CompareFloats is used as it is, not negated as in
// PassTarget::CompareTo. other must not be null.
int CandidatePassTarget::CompareTo(const Ref<CandidatePassTarget>& other) const {
    PATCHABLE(other);
    if (other->threatLevel < threatLevel)
        return -1;
    if (threatLevel < other->threatLevel)
        return 1;
    return PassRules::CompareFloats(threatToEnemyGoal, other->threatToEnemyGoal);
}

// Swings 5 units either side of offset once a second: +5 at 0.25 s, 0 at 0.5 s, -5 at 0.75 s.
// Unscaled time keeps it moving while the game is paused.
Vector3 CandidateMarker::PositionAt(float unscaledTime) const {
    return offset + Vector3(0, 5 * std::sin(2 * Mathf::PI * unscaledTime), 0);
}

void CandidateMarker::Start() {
    // The resting place is stored once. Update computes from it and not from the current position,
    // so the swings do not add up.
    offset = transform()->localPosition();
}

void CandidateMarker::Update() {
    transform()->localPosition(PositionAt(Time::unscaledTime()));
}

// Puts a target first by three keys in turn: being in the shoot area, having more skills, then the
// distance score, where the minus reverses the order of CompareFloats. A target in the area with
// no skills thus beats one outside with three. A missing skill list counts as 0.
int ManualOperatePassView::PassTarget::CompareTo(const Ref<PassTarget>& other) const {
    PATCHABLE(other);
    if (inShootArea != other->inShootArea)
        return inShootArea ? -1 : 1;
    const int count = skills ? skills.Count() : 0;
    const int otherCount = other->skills ? other->skills.Count() : 0;
    if (count != otherCount)
        return count > otherCount ? -1 : 1;
    return -PassRules::CompareFloats(pass.DistanceScore(), other->pass.DistanceScore());
}

// The view's own helpers.

const Entity::ManualOperateAction& ManualOperatePassView::Action() const {
    return manualOperateView ? manualOperateView->ManualOperateAction : emptyAction;
}

std::optional<Entity::ManualPass> ManualOperatePassView::FirstPass() const {
    return Action().PassCount() >= 1 ? Action().Pass(0) : std::nullopt;
}

// Gives -1 for an index out of range: with 3 receivers, index 3 gives -1. ReceiverObject filters
// that out before asking the hub.
int ManualOperatePassView::ReceiverId(int index) const {
    if (index < 0 || index >= Action().PassTargetAthleteLength())
        return -1;
    return Action().PassTargetAthlete(index);
}

Ref<SceneObject> ManualOperatePassView::ReceiverObject(int index) const {
    const Ref<GameHub> hub = GameHub::GetInstance();
    const int id = ReceiverId(index);
    const Ref<Transform> receiver = hub && id >= 0 ? hub->GetPlayerTransformByOnFieldId(id) : nullptr;
    return receiver ? receiver->sceneObject() : nullptr;
}

void ManualOperatePassView::SetFootprintsShown(bool shown) {
    Show(catchFootPrintsObj, shown);
}

bool ManualOperatePassView::IsTrainingCamp() const {
    const Ref<MatchInfoModel> model = MatchInfoModel::Built();
    return model && model->IsTrainingCampMatch();
}

// Set-up.

void ManualOperatePassView::Init() {
    // The footprints are made once, without a parent, and reused by later choices until OnDestroy
    // removes them.
    PATCHABLE();
    fightMenuManager = FightMenuManager::GetInstance();
    catchFootPrintsObj = MakeUnder(PrefabCache::CatchFootPrint, nullptr);
}

// Drops references without destroying anything. DestroyPassTargetSelector finds its objects
// through these same lists, so the previous choice must be torn down before this runs, or its
// selectors would stay behind. It must also come before InitPassTargetIndicators, which appends to
// the lists.
void ManualOperatePassView::InitManualOperatePassStates() {
    PATCHABLE();
    passIndicatorInfo = PassIndicatorInfo();
    passTargetSelector = nullptr;
    passTargetSelectorScript = nullptr;
    passTargetSelector2DList = List<Ref<PassTargetSelector2D>>();
    passTargetSelector2DInnerList = List<Ref<SceneObject>>();
    passIndicatorInfos = List<PassIndicatorInfo>();
    // A receiver index of the last choice may lie beyond this choice's shorter list.
    currentPassTargetIndex = -1;
    // A skill pass whose choice closed in the 0.1 s before its hand-off never cleared its flag, which would keep the
    // hand from showing targets in every later choice.
    isClickPassSkillButton = false;
}

void ManualOperatePassView::InitManualOperatePassUI() {
    PATCHABLE();
    // The panel reads this flag when it picks a button for the finger, so a true from the last
    // choice must not carry over.
    hasPassButton = false;
    InitManualPassSelectorUI();
    InitSkillPassUI();
    if (fightMenuManager)
        fightMenuManager->ShowQuestConditionTargetsNames();
}

// The target selector comes first because InitPassTargetIndicators copies the rotation of its
// indicator.
void ManualOperatePassView::InitManualPassSelectorUI() {
    PATCHABLE();
    InitPassTargetSelectorObj();
    InitPassTargetIndicators();
    InitPassSelector2D();
    InitClickToPass();
}

void ManualOperatePassView::InitPassTargetSelectorObj() {
    PATCHABLE();
    const Ref<SceneObject> canvas = fightMenuManager ? fightMenuManager->manualOperateWorldCanvasObject : nullptr;
    passTargetSelector = MakeUnder(PrefabCache::ManualOperatePassTargetSelectorObj, canvas);
    passTargetSelectorScript = passTargetSelector ? passTargetSelector->GetComponent<PassTargetSelector>() : nullptr;
    Show(passTargetSelector, true);
}

void ManualOperatePassView::InitPassTargetIndicators() {
    PATCHABLE();
    const Ref<GameHub> hub = GameHub::GetInstance();
    const Ref<SceneObject> container = fightMenuManager ? fightMenuManager->manualOperateContainerObject : nullptr;
    const Quaternion arrow = passTargetSelectorScript && passTargetSelectorScript->indicator
                                 ? passTargetSelectorScript->indicator->rotation()
                                 : Quaternion::identity();
    for (int i = 0; i < Action().PassTargetAthleteCount(); ++i) {
        const int id = ReceiverId(i);
        const Ref<Transform> receiver = manualOperateView ? manualOperateView->GetAthleteTransformByIndex(i) : nullptr;
        const Vector3 p = (receiver ? receiver->position() : Vector3::zero()) + Vector3(0, 0.1f, 0);
        // Added before the selector is known to exist, so passIndicatorInfos gets an entry for
        // each receiver in index order. The two selector lists skip a receiver whose selector
        // could not be made, so their positions may not match the receiver index.
        passIndicatorInfos.Add(PassIndicatorInfo(p, arrow));
        const Ref<Transform> followedTransform = hub ? hub->GetPlayerTransformByOnFieldId(id) : nullptr;
        const Ref<SceneObject> followed = followedTransform ? followedTransform->sceneObject() : nullptr;
        const Ref<SceneObject> object = MakeUnder(PrefabCache::PassTargetSelector2D, container);
        const Ref<PassTargetSelector2D> selector = object ? object->GetComponent<PassTargetSelector2D>() : nullptr;
        if (!selector)
            continue;
        object->transform()->position(p);
        // For a RectTransform this overrides the world position just set, so the selector starts
        // at its anchor. The label registered below names the receiver as the object to follow.
        if (const Ref<RectTransform> rect = TryCast<RectTransform>(object->transform()))
            rect->anchoredPosition3D(Vector3::zero());
        passTargetSelector2DList.Add(selector);
        selector->Init(id, followed);
        AddLabel(fightMenuManager, object, followed, Vector3::zero(), Vector2(0, -30));
        if (const Ref<SceneObject> inner = selector->GetInnerObject()) {
            passTargetSelector2DInnerList.Add(inner);
            AddLabel(fightMenuManager, inner, followed, Vector3::zero(), Vector2::zero());
        }
    }
    // Done after the loop, so that no selector built later covers the inner button of an earlier
    // one.
    SetInnerButtonsAsLastSibling();
}

void ManualOperatePassView::InitPassSelector2D() {
    PATCHABLE();
    const Ref<SceneObject> container = fightMenuManager ? fightMenuManager->manualOperateContainerObject : nullptr;
    passSelector2DObj = MakeUnder(PrefabCache::PassSelector2D, container);
    if (!passSelector2DObj || !manualOperateView)
        return;
    passSelector2DObj->transform()->position(manualOperateView->ManualOperateAthletePosition + Vector3(0, 0.1f, 0));
    if (const Ref<RectTransform> rect = TryCast<RectTransform>(passSelector2DObj->transform()))
        rect->anchoredPosition3D(Vector3::zero());
    if (const Ref<ManualOperateEventHandler> handler = passSelector2DObj->GetComponent<ManualOperateEventHandler>()) {
        const Ref<ManualOperatePassView> self(this);
        handler->OnButtonDownEvent =
            ManualOperatePointerEventDelegate(self, &ManualOperatePassView::OnPassSelectorButtonDown);
        handler->OnButtonUpEvent =
            ManualOperatePointerEventDelegate(self, &ManualOperatePassView::OnPassSelectorButtonUp);
        handler->OnDragEvent = ManualOperatePointerEventDelegate(self, &ManualOperatePassView::OnPassSelectorDrag);
    }
    AddLabel(fightMenuManager, passSelector2DObj, manualOperateView->ManualOperateAthleteObject, Vector3(0, -1, 0),
             Vector2(0, -30));
}

// Wires a tap on the screen to OnClickToPass, except in a new-pass training match and in the
// skill-zone button stage until that training is done. In those cases the handler is left as it
// was.
void ManualOperatePassView::InitClickToPass() {
    PATCHABLE();
    const Ref<MatchInfoModel> model = MatchInfoModel::Built();
    if (model && (model->IsNewPassTrainingMatch() ||
                  (model->IsTrainingSkillButtonZoneStage() && !model->IsSkillZoneButtonTrainingDone())))
        return;
    const Ref<SceneObject> manipulator = manualOperateView ? manualOperateView->screenCameraManipulatorObj : nullptr;
    if (!manipulator)
        return;
    if (const Ref<ManualOperateEventHandler> handler = manipulator->GetComponent<ManualOperateEventHandler>())
        handler->OnButtonClickEvent =
            ManualOperatePointerEventDelegate(Ref<ManualOperatePassView>(this), &ManualOperatePassView::OnClickToPass);
}

void ManualOperatePassView::SetInnerButtonsAsLastSibling() {
    PATCHABLE();
    const Ref<SceneObject> container = fightMenuManager ? fightMenuManager->manualOperateContainerObject : nullptr;
    if (!container)
        return;
    // The argument true takes in inactive buttons as well. Inner buttons are recognised by the
    // word Inner in the object name, so renaming them in the prefab would cost them their place on
    // top.
    for (const Ref<UI::Button>& button : container->GetComponentsInChildren<UI::Button>(true))
        if (button->sceneObject()->name().find("Inner") != std::string::npos)
            button->transform()->SetAsLastSibling();
}

// Activation and touch state.

void ManualOperatePassView::ActivatedSelectorObjs() {
    PATCHABLE();
    // A training-camp choice with no instructed receiver built none of these; the rest still runs.
    Show(passSelector2DObj, true);
    for (const Ref<PassTargetSelector2D>& selector : passTargetSelector2DList)
        Show(selector->sceneObject(), true);
    for (const Ref<SceneObject>& inner : passTargetSelector2DInnerList)
        Show(inner, true);
    // The call for the ball stays off while a nearby skill zone is showing. With no panel to ask,
    // it is shown.
    if (!manualOperateView || !manualOperateView->IsShowingNearbySkillZone)
        ShowCallForTheBall();
}

// Switches pass inputs on or off together. The screen manipulator belongs to the panel, so just
// its event handler is disabled and the object stays active.
void ManualOperatePassView::SetPassTouchActive(bool isActive) {
    PATCHABLE(isActive);
    Show(passSelector2DObj, isActive);
    if (manualOperateView && manualOperateView->screenCameraManipulatorObj)
        if (const Ref<ManualOperateEventHandler> handler =
                manualOperateView->screenCameraManipulatorObj->GetComponent<ManualOperateEventHandler>())
            handler->enabled(isActive);
    if (ManualSkillButton)
        Show(ManualSkillButton->sceneObject(), isActive);
    for (const Ref<PassTargetSelector2D>& selector : passTargetSelector2DList)
        Show(selector->sceneObject(), isActive);
}

void ManualOperatePassView::StopPassSelectorAnimator() {
    PATCHABLE();
    if (passTargetSelectorScript && passTargetSelectorScript->animator)
        passTargetSelectorScript->animator->enabled(false);
}

// Tear-down.

void ManualOperatePassView::OnClearTouchManual() {
    PATCHABLE();
    Show(passSelector2DObj, false);
}

// Ends the pass choice. DestroyPassSelector2D needs an existing object, so the null check sits
// here and lets a second call pass it by.
void ManualOperatePassView::ClearManualPassView() {
    PATCHABLE();
    InActiveCatchFootPrintsObj();
    if (passSelector2DObj)
        DestroyPassSelector2D();
    DestroyPassTargetSelector();
    ClearManualSkillPassView();
    // RemoveAthleteName keeps the label of an athlete marked as suggested, so the marks are taken
    // off the whole team and not just this choice's receivers.
    if (const Ref<MatchInfoModel> model = MatchInfoModel::Built())
        if (const Ref<CoreGame::UI::Models::Team> team = model->PlayerTeam())
            for (const auto& athlete : team->Athletes())
                athlete->IsSuggestedPassTarget(false);
    filteredPassTargets = List<Ref<PassTarget>>();
    if (fightMenuManager && fightMenuManager->labelManager)
        fightMenuManager->labelManager->ClearSelectedAndSuggested();
    if (fightMenuManager && fightMenuManager->instructionHand && fightMenuManager->instructionHand->line)
        fightMenuManager->instructionHand->line->sceneObject()->SetActive(true);
}

void ManualOperatePassView::InActiveCatchFootPrintsObj() {
    PATCHABLE();
    if (catchFootPrintsObj) {
        catchFootPrintsObj->SetActive(false);
        // Detached so that the footprints are not destroyed along with whatever parent they were
        // given; the same object serves the next choice.
        catchFootPrintsObj->transform()->SetParent(nullptr, false);
    }
    if (fightMenuManager && fightMenuManager->passPlayerScripts)
        for (const Ref<TransparentPlayer>& ghost : fightMenuManager->passPlayerScripts)
            if (ghost)
                ghost->Hide();
}

// passSelector2DObj must not be null. The label is removed while the reference still stands, and
// deactivating hides the object at once, whenever Destroy takes effect.
void ManualOperatePassView::DestroyPassSelector2D() {
    PATCHABLE();
    passSelector2DObj->transform()->SetParent(nullptr);
    RemoveLabel(fightMenuManager, passSelector2DObj);
    passSelector2DObj->SetActive(false);
    EngineObject::Destroy(passSelector2DObj);
    passSelector2DObj = nullptr;
}

void ManualOperatePassView::DestroyPassTargetSelector() {
    PATCHABLE();
    passTargetSelectorScript = nullptr;
    if (passTargetSelector)
        EngineObject::Destroy(passTargetSelector);
    passTargetSelector = nullptr;
    selectedPassTargetSelector2D = nullptr;
    passTargetName.clear();
    // Inner buttons have labels of their own, so they are dropped one by one and not left to go
    // with their selector.
    const auto drop = [this](const Ref<SceneObject>& object) {
        RemoveLabel(fightMenuManager, object);
        object->SetActive(false);
        EngineObject::Destroy(object);
    };
    for (const Ref<PassTargetSelector2D>& selector : passTargetSelector2DList)
        drop(selector->sceneObject());
    for (const Ref<SceneObject>& inner : passTargetSelector2DInnerList)
        drop(inner);
    // Emptied so that nothing reaches the destroyed objects through these lists and a repeated
    // call finds nothing to drop.
    passTargetSelector2DList = List<Ref<PassTargetSelector2D>>();
    passTargetSelector2DInnerList = List<Ref<SceneObject>>();
}

void ManualOperatePassView::OnDestroy() {
    PATCHABLE();
    if (catchFootPrintsObj)
        EngineObject::Destroy(catchFootPrintsObj);
}

}
