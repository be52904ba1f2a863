#pragma once

#include "match_records.h"
#include "platform/engine/scene/behaviour.h"

namespace qx {

namespace Entity = CoreGame::Entity;

/// Plays the cut-scenes of dead-ball moments, with their own character models, while the match clock is frozen.
/// Its component registers itself when it wakes. Main thread only.
class REFLECT DeadBallTimeManager final : public Engine::Behaviour {
public:
    /// The director, or none.
    static Ref<DeadBallTimeManager> GetInstance();

    /// Runs substitutions and the preceding set piece's scene. With a scene the frame reaches GameHub::HandleMatchEvent
    /// when the scene ends, otherwise at once.
    void OnNormalPlayOn(const Entity::MatchKeyFrame& meFrame, Entity::MatchEventType previousMatchEventType,
                        Entity::MatchEventType previousPreviousMatchEventType);
    /// Plays or queues the event's scene, drives the match interface, the cameras and replay recording, and may
    /// freeze the match clock.
    void OnMatchEvent(const Entity::MatchKeyFrame& meFrame, Entity::MatchEventType previousMatchEventType);
    /// Hides every cut-scene character.
    void HideDeadBallTimeCharacters();
    /// When a scene runs and may be skipped, normal play comes back after `delay` seconds (0: now).
    void TryToSkipDeadBallTimeScene(float delay);
    /// 0 stops an executing scene at once, with its queue; a positive value does so after that delay; a negative one
    /// does nothing.
    void RestoreNormalMatchInSeconds(float seconds);
    /// The match opening will not play from its beginning.
    void SetSkipMatchOpening();
    /// Clears the per-match flags.
    void ResetOnGameRetry();
    /// The cut-scene character of on-field ids 0 to 24; none above.
    Ref<Engine::SceneObject> GetDeadBallTimeCharacterObj(int onfieldId);

private:
    void Awake() override;
    void OnDestroy() override;
};

}
