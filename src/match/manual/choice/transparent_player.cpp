/*
 * Moves a ghost runner from StartPosition towards EndPosition and puts it back at the start each
 * time it passes the end. Show sets up the run, UpdateEndPosition derives the direction and
 * squared length, and Update advances, turns and loops the ghost from those fields.
 */
#include "match/manual/choice/transparent_player.h"

#include "platform/engine/animator/animator.h"
#include "platform/engine/frame/time.h"
#include "platform/engine/maths/quaternion.h"

namespace qx {

using namespace Engine;

void TransparentPlayer::Awake() {
    PATCHABLE();
    Animator = sceneObject()->GetComponent<Engine::Animator>();
}

void TransparentPlayer::Show(Vector3 startPosition, Vector3 endPosition, bool isPass,
                             const ReachEndCallback& onReachEndCallback) {
    PATCHABLE(startPosition, endPosition, isPass, onReachEndCallback);
    // Must be set before UpdateEndPosition, which measures from it.
    StartPosition = startPosition;
    transform()->position(startPosition);
    IsPass = isPass;
    OnReachEndCallback = onReachEndCallback;
    UpdateEndPosition(endPosition);
    const bool visible = !isPass || SqrLength > 4;
    const bool wasVisible = sceneObject()->activeSelf();
    sceneObject()->SetActive(visible);
    // A ghost already on view returns to the start but keeps its clip and ball state, so changing
    // between dribble and pass needs a Hide first for those to follow.
    if (!visible || wasVisible)
        return;
    if (Animator)
        Animator->Play(isPass ? "sprint_UI" : "dribble_UI", 0, 0);
    if (BallTransform)
        BallTransform->sceneObject()->SetActive(!isPass);
}

void TransparentPlayer::UpdateEndPosition(Vector3 endPosition) {
    PATCHABLE(endPosition);
    EndPosition = endPosition;
    NormalizedDirection = (endPosition - StartPosition).normalized();
    SqrLength = (endPosition - StartPosition).sqrMagnitude();
}

void TransparentPlayer::Hide() {
    PATCHABLE();
    sceneObject()->SetActive(false);
}

void TransparentPlayer::Update() {
    PATCHABLE();
    const Ref<Transform> own = transform();
    const float travelled = Vector3::Distance(StartPosition, own->position());
    if (IsPass) {
        own->position(own->position() + NormalizedDirection * (7 * Time::unscaledDeltaTime()));
    } else {
        // Adds no distance of its own for a dribble: whatever the ghost has already moved is laid
        // onto the current line, so a re-aimed run swings over without losing progress.
        own->position(StartPosition + NormalizedDirection * travelled);
        if (BallTransform && BallPositionTransform)
            BallTransform->position(BallPositionTransform->position());
    }
    // Looking one metre past the end keeps a usable direction when the ghost stands exactly on it.
    const Vector3 facing = EndPosition + NormalizedDirection - own->position();
    if (Vector3(facing.x, 0, facing.z).sqrMagnitude() > 1e-8f)
        own->rotation(Quaternion::LookRotation(Vector3(facing.x, 0, facing.z)));
    if (travelled * travelled > SqrLength) {
        // Runs before the reset, so the callback still finds the ghost past the end, and a
        // StartPosition it changes is used below.
        if (OnReachEndCallback)
            OnReachEndCallback();
        if (Animator) {
            if (IsPass)
                Animator->Play("sprint_UI", 0, 0);
            else
                Animator->Rebind();
        }
        own->position(StartPosition);
    }
}

}
