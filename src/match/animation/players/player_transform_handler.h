#pragma once

#include "match/host/behavior_scheduler.h"
#include "match_records.h"
#include "platform/engine/maths/quaternion.h"
#include "platform/engine/maths/vector3.h"
#include "platform/engine/scene/transform.h"
#include "platform/runtime/collections/concurrent_queue.h"

#include <deque>

namespace qx {

namespace Entity = CoreGame::Entity;

class PlaybackCenter;

/// Moves one athlete along its movement records, each reached at its time after 0.1 s of interpolation, and lifts a
/// keeper for a high save. Frames are taken by the match time, interpolated by the timeline time. Main thread only.
class REFLECT PlayerTransformHandler final : public Object, public IBehaviorScheduler {
public:
    static constexpr float Y_OFFSET_DURATION = 0.2f;

    PlayerTransformHandler(int id, Ref<Engine::Transform> transform);

    void UpdateFunction() override;
    void LateUpdateFunction() override {}

    /// Takes the head frame when it is due; those of the next normal-play-on phase wait for its key frame.
    bool TryStartNewMovement();
    void OnNewMovement(const Entity::Frame& movementFrame);
    void ApplyYOffset();
    void InitYOffsetOnSave(const Entity::Action& currentAction);
    /// Flattens the athlete, and prepares the lift of a save.
    void OnNewActionStart(const Entity::Action& currentAction, bool startFromStop);
    /// Every key frame's time is kept; only normal play on interpolates.
    void OnMatchEvent(const Entity::MatchKeyFrame& matchFrame);
    /// Puts the athlete at the frame's pose, on the ground.
    void DoReset(const Entity::Frame& resetFrame);
    void StartPlayback(const List<Entity::Frame>& frames);
    void StopPlayback();
    void Clear();

    /// The on-field slot.
    PROPERTY int Id() const { return id; }
    /// Where the current movement interpolation started.
    Engine::Vector3 fromPosition;
    Engine::Quaternion fromRotation = Engine::Quaternion::identity();
    Engine::Vector3 toPosition;
    Engine::Quaternion toRotation = Engine::Quaternion::identity();
    float toTime = 0;
    /// Frame-to-frame smoothing of position, and of rotation too.
    bool doFrameLerp = false;
    bool doFrameRotationLerp = false;
    bool applyYOffset = false;
    float yOffset = 0;
    float yOffsetStartTime = 0;
    float yOffsetMidTime = 0;
    float yOffsetEndTime = 0;
    float lastApplyYOffsetTime = 0;
    float _lastMatchEventTime = 0;

private:
    void SetHeight(float height);

    int id;
    /// The replay centre of the process, taken at construction.
    Ref<PlaybackCenter> playbackCenter;
    Ref<Engine::Transform> transform;
    ConcurrentQueue<Entity::Frame> movementBuffer;
    HIDDEN std::deque<Entity::Frame> playbackQueue;
};

}
