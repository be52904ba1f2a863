#include "match/manual/gesture/finger_test.h"

#include "match/animation/layer/action_layer_utils.h"
#include "match/animation/maths/random.h"
#include "match/animation/team/team_state_manager.h"
#include "match/cutscenes/camera/camera_ctrl.h"
#include "match/host/hub/game_event.h"
#include "match/host/hub/game_hub.h"
#include "match/host/records/record_conversions.h"
#include "match/manual/gesture/path_renderer.h"
#include "platform/engine/canvas/rect_transform.h"
#include "platform/engine/render/camera.h"

#include <algorithm>
#include <cmath>

namespace qx {

using namespace Engine;

namespace {

Ref<GameEvent> Events() {
    const Ref<GameHub> hub = GameHub::GetInstance();
    return hub ? hub->gameEvent : nullptr;
}

}

void FingerTest::Init() {}

void FingerTest::RemovePath() {}

void FingerTest::OnTouchShootActivated(const Entity::Action& action, const DeactivatedCallback& callback) {
    shootAction = action;
    touchShootDeactivatedCallback = callback;
    isSaveOperation = false;
    isValidTouch = false;
    touchable = true;
}

void FingerTest::OnSaveOperationActivated(const Entity::Action& action, const DeactivatedCallback& callback) {
    shootAction = action;
    saveOperationDeactivatedCallback = callback;
    isSaveOperation = true;
    isValidTouch = false;
    touchable = true;
}

void FingerTest::OnTouchShootTimedOut() {
    if (!touchable || isSaveOperation)
        return;
    touchable = false;
    const Vector3 from = Entity::ActionExtension::GetLastBallPosition(shootAction);
    const std::optional<Entity::AthleteAction> athleteAction = shootAction.AthleteAction();
    const std::optional<Entity::ShootAction> shot = athleteAction ? athleteAction->ShootAction() : std::nullopt;
    const std::optional<Entity::Vector2> target = shot ? shot->TargetPosition() : std::nullopt;
    const Vector2 aim = target ? Vector2(target->X(), target->Y()) : Vector2();
    float goalLine = aim.y;
    if (const Ref<GameHub> hub = GameHub::GetInstance())
        if (const Ref<Transform> goal = hub->GetGoalNear(aim))
            if (const Ref<Transform> corner = goal->Find("LowerLeftCorner"))
                goalLine = corner->position().z;
    const Vector3 to(aim.x, MathUtils::Random::RandomBool() ? 0.0f : 1.0f, goalLine);
    ShootPath path;
    path.startPosition = from;
    path.endPosition = to;
    path.controlPoint = Vector3((from.x + to.x) / 2, 0, (from.z + to.z) / 2);
    path.flyDuration = Vector3::Distance(Vector3(from.x, 0, from.z), Vector3(to.x, 0, to.z)) / 30;
    if (const Ref<GameEvent> events = Events())
        events->OnTouchShootTimeout(path);
    if (touchShootDeactivatedCallback)
        touchShootDeactivatedCallback();
}

void FingerTest::OnSaveOperationTimedOut() {
    if (!touchable || !isSaveOperation)
        return;
    touchable = false;
    if (rawPath)
        rawPath->Reset();
    if (const Ref<GameEvent> events = Events())
        events->OnSaveOperationTimeOut();
    if (saveOperationDeactivatedCallback)
        saveOperationDeactivatedCallback();
    isSaveOperation = false;
}

Vector2 FingerTest::WorldToCanvasPoint(Vector3 world) {
    const Ref<CameraCtrl> camera = CameraCtrl::GetInstance();
    if (!camera || !camera->camera || !fightMenuManagerRectTransform)
        return {};
    const Vector3 screen = camera->camera->WorldToScreenPoint(world);
    const Rect area = fightMenuManagerRectTransform->rect();
    return {screen.x * area.width / static_cast<float>(camera->camera->pixelWidth()),
            screen.y * area.height / static_cast<float>(camera->camera->pixelHeight())};
}

Vector2 FingerTest::GetShootTargetPosition() {
    const std::optional<Entity::AthleteAction> athleteAction =
        TeamStateManager::GetInstance()->ShootAction().AthleteAction();
    const std::optional<Entity::ShootAction> shot = athleteAction ? athleteAction->ShootAction() : std::nullopt;
    if (!shot)
        return {};
    Vector3 target = Entity::ShootActionExtension::GetTargetPosition(*shot);
    target.x = std::copysign(std::min(std::abs(target.x), 3.7f), target.x);
    target.y = std::clamp(target.y, 0.1f, 2.34f);
    return WorldToCanvasPoint(target);
}

Vector2 FingerTest::GetGoalkeeperPosition() {
    const Ref<GameHub> hub = GameHub::GetInstance();
    const Ref<Transform> keeper = hub ? hub->GetPlayerTransform(TeamStateManager::GetInstance()->Saver()) : nullptr;
    const Ref<Transform> bone = keeper ? keeper->Find("Bip001") : nullptr;
    return bone ? WorldToCanvasPoint(bone->position()) : Vector2();
}

void FingerTest::AddBallEffect(const Ref<SceneObject>&, const Ref<SceneObject>&, const Ref<SceneObject>&) {}

void FingerTest::InitBallEffect() {}

void FingerTest::PlayShootBallEffect() {}

}
