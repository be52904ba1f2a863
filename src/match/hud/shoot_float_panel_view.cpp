/*
 * Shows a floating panel beside the shooter with an athlete and a goal probability, counts the
 * probability to its new value and then takes the panel away. InitShootFloatPanel stores the mode
 * and the starting value, and ShowPanel places the panel for a save or a shot.
 * UpdateShootFloatPanel runs the matching tween, whose end raises the caller's callback and hides
 * the panel; the end of the leave animation switches the scene object off. Tweens, routines and
 * the relay hold the views weakly, so each checks that its view still exists. A second, smaller
 * view hands ball effects to the touch layer and hides itself after a while.
 */
#include "match/hud/shoot_float_panel_view.h"

#include "foundation/helpers/scene_helpers.h"
#include "foundation/language/language_converter.h"
#include "foundation/logging/log.h"
#include "match/animation/ball/ball_action_executor.h"
#include "match/animation/layer/action_layer_utils.h"
#include "match/animation/team/team_state_manager.h"
#include "match/cutscenes/camera/camera_ctrl.h"
#include "match/host/hub/game_hub.h"
#include "match/hud/fight_menu_manager.h"
#include "match/manual/gesture/finger_test.h"
#include "match/models/dressing/asset_finder.h"
#include "match/models/team/athlete.h"
#include "platform/engine/animator/animator.h"
#include "platform/engine/canvas/graphics/image.h"
#include "platform/engine/canvas/rect_transform.h"
#include "platform/engine/canvas/text/text.h"
#include "platform/engine/frame/time.h"
#include "platform/engine/scene/waits.h"
#include "platform/engine/tween/sequence.h"
#include "platform/engine/tween/shortcuts.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace qx::CoreGame::UI::Views {

using namespace Engine;
using Tweening::Sequence;
using Tweening::ShortcutExtensions;

namespace {

Vector3 Flat(Vector3 v) {
    return ActionLayerExtension::GetProjectOnGround(v);
}

Vector3 Turn(Vector3 offset, Vector3 direction) {
    return ActionLayerExtension::RotateByZ(offset, direction);
}

/// The vertical component of a × b.
float CrossY(Vector3 a, Vector3 b) {
    // Callers use only the sign, to tell on which side of a the vector b lies. For a = (0, 0, 1)
    // and b = (1, 0, 0) it is 1 * 1 - 0 * 0 = 1; with b = (-1, 0, 0) it is -1.
    return a.z * b.x - a.x * b.z;
}

float Sign(float value) {
    return value > 0 ? 1.0f : value < 0 ? -1.0f : 0.0f;
}

}

void ShootFloatPanelView::Init() {
    PATCHABLE();
    if (goalProbabilityTitle)
        goalProbabilityTitle->text(LanguageConverter::GetLangValue("goalRate"));
    hub = GameHub::GetInstance();
    // The test of relayHandler keeps a second Init from subscribing twice. The handler is stored
    // because OnDestroy needs the same one to unsubscribe.
    if (panelAnimEventRelay && !relayHandler) {
        // The relay outlives no panel of its own, but it may outlive this one: it holds the panel weakly.
        relayHandler = [self = Weak<ShootFloatPanelView>(this)](UIAnimMoveType type) {
            if (const Ref<ShootFloatPanelView> panel = self.Lock())
                panel->OnAnimationEvent(type);
        };
        panelAnimEventRelay->OnAnimationEvent += relayHandler;
    }
}

void ShootFloatPanelView::OnDestroy() {
    PATCHABLE();
    if (panelAnimEventRelay && relayHandler)
        panelAnimEventRelay->OnAnimationEvent -= relayHandler;
    relayHandler = nullptr;
    // Ends the running change so that it does not go on scaling a number whose panel is gone.
    if (change)
        change->Kill();
}

void ShootFloatPanelView::InitShootFloatPanel(const Ref<Models::Athlete>& athlete, int goalProbabilityValue,
                                              int shooterId, bool isSave) {
    PATCHABLE(athlete, goalProbabilityValue, shooterId, isSave);
    // Set before ShowPanel, which picks the placement by it. The probability is kept unclamped as
    // the value the later change starts from.
    isSaveOperation = isSave;
    shootGoalProbability = goalProbabilityValue;
    if (athlete) {
        const std::string picture = athlete->PictureID().value_or("");
        // The picture id is preferred and the card id is the fallback. If neither leads to an
        // icon, the miss is logged and the previous portrait stays.
        const std::string id = picture.empty() ? athlete->Cid().value_or("") : picture;
        if (const Ref<Sprite> icon = AssetFinderCs::GetPlayerIcon(id)) {
            if (playerIcon)
                playerIcon->sprite(icon);
        } else {
            Log::Error("技能中展示的头像为 NULL CardID = [{}]", id);
        }
        if (playerName)
            playerName->text(athlete->DisplayName().value_or(""));
        if (playerNumber)
            playerNumber->text(std::to_string(athlete->Number()));
    } else {
        // No athlete: empty texts, the previous portrait stays.
        if (playerName)
            playerName->text("");
        if (playerNumber)
            playerNumber->text("");
    }
    SetGoalProbability(goalProbabilityValue);
    ShowPanel(shooterId);
}

void ShootFloatPanelView::SetGoalProbability(int goalProbabilityValue) {
    PATCHABLE(goalProbabilityValue);
    // The display never claims certainty: 0 is shown as 1 and 100 as 99. The colour follows the
    // clamped value, with the limits in the lower band: 30 is low, 31 and 60 are middle, 61 is
    // high.
    const int shown = std::clamp(goalProbabilityValue, 1, 99);
    const Color color = shown <= 30 ? RateColorLow : shown <= 60 ? RateColorMiddle : RateColorHigh;
    if (goalProbability) {
        goalProbability->text(std::to_string(shown));
        goalProbability->color(color);
    }
    if (percentText)
        percentText->color(color);
}

void ShootFloatPanelView::ShowPanel(int shooterId) {
    PATCHABLE(shooterId);
    // Arms HideShootFloatPanel, which does nothing while this is unset.
    isOn = true;
    // Asks for the hub again in case Init has not stored one. Without a hub or a transform the
    // panel keeps its old place, and the animation still plays.
    const Ref<GameHub> matchHub = hub ? hub : GameHub::GetInstance();
    if (rectTransform && matchHub) {
        const Vector3 shooterPosition = matchHub->GetPlayerPosition(shooterId);
        const Ref<CameraCtrl> camera = CameraCtrl::GetInstance();
        const Vector3 cameraPosition = camera ? camera->GetCameraContainerPosition() : Vector3::zero();
        if (isSaveOperation)
            PlaceForSave(shooterId, shooterPosition, cameraPosition);
        else
            PlaceForShot(shooterId, shooterPosition, cameraPosition, *matchHub);
    }
    if (panelAnim)
        panelAnim->Play("Base Layer.ShootFloatPanelAnimation", 0);
}

void ShootFloatPanelView::PlaceForSave(int shooterId, Vector3 shooter, Vector3 cameraPosition) {
    const Vector3 toCamera = Flat(cameraPosition - shooter).normalized();
    const Vector3 goal = TeamStateManager::GetInstance()->GetOppositeGoalGate(shooterId);
    const Vector3 toGoal = Flat(goal - shooter).normalized();
    // Compares the direction to the goal with the pitch's z axis pointing towards that goal. With
    // the goal at (0, 0, 50) and the shooter at x = -10, toGoal.x is positive and the right-hand
    // offset is chosen; at x = 10 it is the left-hand one. A shooter exactly in line counts as
    // left.
    const bool isRight = CrossY({0, 0, Sign(goal.z)}, toGoal) > 0;
    const Vector3 offset = isRight ? DeltaPosRightSave : DeltaPosLeftSave;
    const Vector3 turnTo = isRight ? VirtualDeltaPosRightSave : VirtualDeltaPosLeftSave;
    rectTransform->position(shooter + Turn(offset, toCamera));
    // Looks from the camera to a second turned point, so the panel can be angled independently of
    // where it stands. Flattening the direction keeps it upright.
    rectTransform->rotation(Quaternion::LookRotation(Flat(shooter + Turn(turnTo, toCamera) - cameraPosition)));
    rectTransform->pivot(isRight ? Vector2{1, 0} : Vector2{0, 0});
    // Grows with the distance to the goal: at 2.5 the scale is 0.01, and at 22.5 it is (20 * 0.09
    // + 1) * 0.01 = 0.028.
    const float scale = ((Vector3::Distance(shooter, goal) - 2.5f) * 0.09f + 1) * 0.01f;
    rectTransform->localScale({scale, scale, 0.01f});
}

void ShootFloatPanelView::PlaceForShot(int shooterId, Vector3 shooter, Vector3 cameraPosition, GameHub& matchHub) {
    const Vector3 view = Flat(shooter - cameraPosition).normalized();
    const Vector3 keeper = matchHub.GetPlayerPosition(GameHub::GetOpponentGoalKeeper(shooterId));
    const Vector3 toKeeper = Flat(keeper - shooter).normalized();
    const Ref<BallActionExecutor> ball = BallActionExecutor::GetInstance();
    // Without a ball executor the height is 0, so the choice falls through to the test for rivals.
    const Vector3 ballPosition = ball ? ball->GetBallPosition() : Vector3::zero();
    Vector3 offset = DeltaPosRight;
    bool isRightHand = true;
    int rivalId = -1;
    // A ball above height 1 decides the side first, then a rival nearby; with neither the panel
    // goes right.
    if (ballPosition.y > 1) {
        // The panel takes the side away from the ball. With toKeeper = (0, 0, 1) and the ball at x
        // = -1 from the shooter, CrossY is -1 and the right-hand offset is used. The rival case
        // below works the same way.
        isRightHand = CrossY(toKeeper, Flat(ballPosition - shooter)) < 0;
        offset = isRightHand ? DeltaPosTopRight : DeltaPosTopLeft;
    } else if (ActionLayerUtils::IsAroundRivals(shooterId, 4, rivalId)) {
        isRightHand = CrossY(toKeeper, Flat(matchHub.GetPlayerPosition(rivalId) - shooter)) < 0;
        offset = isRightHand ? DeltaPosRight : DeltaPosLeft;
    }
    rectTransform->position(shooter + Turn(offset, toKeeper));
    rectTransform->rotation(Quaternion::LookRotation(view));
    // The pivot is the corner nearest the shooter, so the panel extends outwards from its point.
    // PlaceForSave uses the opposite corners.
    rectTransform->pivot(isRightHand ? Vector2{0, 0} : Vector2{1, 0});
    // Written every time, since an earlier save may have left a scale that depended on distance.
    rectTransform->localScale({0.01f, 0.01f, 0.01f});
}

void ShootFloatPanelView::UpdateShootFloatPanel(int goalProbabilityValue, const Delegate<void()>& callback) {
    PATCHABLE(goalProbabilityValue, callback);
    // Only the lower end is limited here; SetGoalProbability limits what is shown to 1 to 99.
    postShootGoalProbability = std::max(0, goalProbabilityValue);
    // Stored before the change starts, because an unchanged value ends at once: the callback can
    // then run before this method returns.
    updateFinishCallback = callback;
    if (isSaveOperation)
        TweenSaveGoalProbabilityChange();
    else
        TweenGoalProbabilityChange();
}

void ShootFloatPanelView::HideShootFloatPanel() {
    PATCHABLE();
    if (!isOn)
        return;
    // Cleared at once, so a second request during the leave animation does not start that
    // animation again.
    isOn = false;
    if (panelAnim)
        panelAnim->Play("Base Layer.ShootFloatPanelLeaveAnimation", 0);
}

void ShootFloatPanelView::OnAnimationEvent(UIAnimMoveType animMoveType) {
    PATCHABLE(animMoveType);
    // The scene object goes off when the leave animation ends, not when hiding is requested, or
    // the animation would not be seen.
    if (animMoveType == UIAnimMoveType::MOVE_OUT)
        VantelGameObjectExtension::FastSetActive(sceneObject(), false);
}

void ShootFloatPanelView::OnShootGoalProbabilityUpdateEnds() {
    PATCHABLE();
    // The caller hears of the end before the panel starts to leave. A shot hides immediately,
    // while a save keeps the result up for another 0.8 s.
    updateFinishCallback.Raise();
    HideShootFloatPanel();
}

void ShootFloatPanelView::OnSaveGoalProbabilityUpdateEnds() {
    PATCHABLE();
    updateFinishCallback.Raise();
    // The hide runs on the interface root, which stays while this panel may be hidden.
    const Ref<Behaviour> runner = fightMenuManager ? Ref<Behaviour>(fightMenuManager) : Ref<Behaviour>(this);
    runner->StartRoutine(DelayHidePanel(Weak<ShootFloatPanelView>(this), 0.8f));
}

Routine ShootFloatPanelView::DelayHidePanel(Weak<ShootFloatPanelView> self, float delay) {
    // Real time, like the change itself, so a slowed game clock does not stretch the delay.
    co_yield New<WaitForSecondsRealtime>(delay);
    if (const Ref<ShootFloatPanelView> panel = self.Lock())
        panel->HideShootFloatPanel();
}

Ref<Sequence> ShootFloatPanelView::NewChange() {
    // One change at a time: two running sequences would both write the number and its scale.
    if (change)
        change->Kill();
    // The change shows while the clock holds the game near standstill after a drawn save: in scaled time it would
    // never end, nor would the save's wait for it.
    change = Sequence::Create();
    change->SetUpdate(true);
    return change;
}

void ShootFloatPanelView::TweenGoalProbabilityChange() {
    PATCHABLE();
    const int from = shootGoalProbability;
    const int to = postShootGoalProbability;
    const Weak<ShootFloatPanelView> self(this);
    // With nothing to count, or no text to count in, the end is still reported, so whoever waits
    // for the callback is not left waiting.
    if (from == to || !goalProbability) {
        OnShootGoalProbabilityUpdateEnds();
        return;
    }
    const Ref<Transform> number = goalProbability->transform();
    const Vector3 scale = number->localScale();
    const Ref<Sequence> sequence = NewChange();
    sequence->Append(ShortcutExtensions::TweenScale(number, {scale.x * 1.125f, scale.y * 1.125f, 1}, 0.3f));
    const auto show = [self](int value) {
        // The value is captured by copy, because the callbacks run long after the loop variable is
        // gone.
        return [self, value] {
            if (const Ref<ShootFloatPanelView> panel = self.Lock())
                panel->SetGoalProbability(value);
        };
    };
    const int delta = to - from;
    if (std::abs(delta) > 10) {
        // Long changes take eleven ticks whatever their size. Integer division loses the
        // remainder, so the last tick shows the target itself: from 20 to 75 the step is 5, tick 9
        // shows 65 and tick 10 shows 75. Falling values work alike with a negative step.
        const int step = delta / 10;
        for (int i = 0; i <= 10; ++i) {
            sequence->AppendInterval(0.02f);
            sequence->AppendCallback(show(i == 10 ? to : from + i * step));
        }
    } else {
        // Up to 10 points are counted one by one: from 40 to 43 the ticks show 41, 42 and 43.
        const int step = delta > 0 ? 1 : -1;
        for (int i = 1; i <= std::abs(delta); ++i) {
            sequence->AppendInterval(0.02f);
            sequence->AppendCallback(show(from + i * step));
        }
    }
    sequence->Append(ShortcutExtensions::TweenScale(number, scale, 0.2f));
    // Leaves the final number readable for a second before the callback and the hiding.
    sequence->AppendInterval(1);
    sequence->AppendCallback([self] {
        if (const Ref<ShootFloatPanelView> panel = self.Lock())
            panel->OnShootGoalProbabilityUpdateEnds();
    });
}

void ShootFloatPanelView::TweenSaveGoalProbabilityChange() {
    PATCHABLE();
    const int to = postShootGoalProbability;
    const Weak<ShootFloatPanelView> self(this);
    // Ends directly for the same reason as in the shot's change, but by the save's ending with its
    // delayed hide.
    if (shootGoalProbability == to || !goalProbability) {
        OnSaveGoalProbabilityUpdateEnds();
        return;
    }
    const Ref<Transform> number = goalProbability->transform();
    const Vector3 scale = number->localScale();
    const Ref<Sequence> sequence = NewChange();
    sequence->Append(ShortcutExtensions::TweenScale(number, {scale.x * 1.1f, scale.y * 1.1f, 1}, 0.3f));
    sequence->AppendInterval(0.05f);
    // A save swaps the number in one go while it is enlarged, 0.35 s in; the whole change lasts
    // 0.3 + 0.05 + 0.05 + 0.3 = 0.7 s.
    sequence->AppendCallback([self, to] {
        if (const Ref<ShootFloatPanelView> panel = self.Lock())
            panel->SetGoalProbability(to);
    });
    sequence->AppendInterval(0.05f);
    sequence->Append(ShortcutExtensions::TweenScale(number, scale, 0.3f));
    sequence->AppendCallback([self] {
        if (const Ref<ShootFloatPanelView> panel = self.Lock())
            panel->OnSaveGoalProbabilityUpdateEnds();
    });
}

void ShootBallEffectView::Init() {
    PATCHABLE();
    if (!fingerTest) {
        Log::Warning("The shot ball effect has no touch layer; its effects are not made.");
        return;
    }
    const auto copy = [](const Ref<SceneObject>& original) -> Ref<SceneObject> {
        return original ? Cast<SceneObject>(EngineObject::Instantiate(original)) : nullptr;
    };
    // The touch layer receives copies, so this view's originals stay as they are. An effect that
    // is not set is passed on as null.
    fingerTest->AddBallEffect(copy(effectShoot), copy(effectShootArea), copy(effectShootSelect));
}

void ShootBallEffectView::InitView() {
    PATCHABLE();
    if (fingerTest)
        fingerTest->PlayShootBallEffect();
    // The routine belongs to this view, so the view has to be active when this is called.
    StartRoutine(InitBallEffect(Weak<ShootBallEffectView>(this)));
}

Routine ShootBallEffectView::InitBallEffect(Weak<ShootBallEffectView> self) {
    co_yield New<WaitForSeconds>(2.0f);
    // After two seconds of scaled time the touch layer's effect is set up again and the view is
    // hidden; the hiding happens without a touch layer too.
    if (const Ref<ShootBallEffectView> view = self.Lock()) {
        if (view->fingerTest)
            view->fingerTest->InitBallEffect();
        VantelGameObjectExtension::FastSetActive(view->sceneObject(), false);
    }
}

}
