#pragma once

#include "match/cutscenes/director/dead_ball_time_config.h"
#include "platform/engine/scene/behaviour.h"

namespace qx {

class MatchAnimator;

/// One character of the dead-ball scenes. It registers with the director under its scene object's name when it
/// starts. Main thread only.
class REFLECT DeadBallTimeCharacterCtrl final : public Engine::Behaviour {
public:
    /// The character is playing its part of a scene.
    bool isExecuting = false;
    /// Taken when it starts.
    Ref<MatchAnimator> matchAnimator;
    DeadBallTimeCharacterAction action;
    int sceneNO = 0;
    Engine::Vector3 startPosition;
    Engine::Quaternion startRotation;

    /// Shows the character where the action says and plays its state.
    void StartNewAction(int sceneNO, const DeadBallTimeCharacterAction& action);
    /// Stops; the animator then stops posing while off screen.
    void StopAction();
    /// Stops and hides the scene object.
    void DisableCharacter();
    /// Stops and parks the character out of sight; it stays active.
    void HideCharacter();

private:
    void Start() override;
    void Update() override;
};

}
