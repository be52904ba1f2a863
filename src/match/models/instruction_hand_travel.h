#pragma once

#include "platform/engine/maths/vector3.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/stored_property.h"

namespace qx::CoreGame::UI::Models {

class REFLECT PATCHED Segment : public Object {
public:
    Segment(Engine::Vector3 start, Engine::Vector3 end);

    STORED_PROPERTY(Engine::Vector3, Start);
    STORED_PROPERTY(Engine::Vector3, End);
    /// As it was at construction.
    STORED_PROPERTY(float, Length);
};

class REFLECT PATCHED TravelSegment final : public Segment {
public:
    TravelSegment(Engine::Vector3 start, Engine::Vector3 end);

    /// Of length 1, or zero for a segment too short to have a direction.
    STORED_PROPERTY(Engine::Vector3, TravelVector);
    STORED_PROPERTY(float, TraveledLength);

    void Travel(float travelDistance);
    void Reset();
    bool IsTravelFinished() const;
};

/// Moves the tutorial's hand along a polyline in about two seconds. The hand does not snap to corners: it overshoots
/// each by the rest of that frame's step, and goes on past the end for as long as it is told to travel.
class REFLECT PATCHED InstructionHandTravel final : public Object {
public:
    InstructionHandTravel();

    STORED_PROPERTY(int, CurrentTravelSegmentIndex);
    STORED_PROPERTY(bool, IsEnded);
    STORED_PROPERTY(Engine::Vector3, InitPosition);
    STORED_PROPERTY(Engine::Vector3, CurrentPosition);

    /// Fewer than two positions log an error, and make a travel that ends with its first step.
    void Init(const List<Engine::Vector3>& travelKeyPositions);
    void Travel(float deltaTime);
    void Reset();

private:
    void InitTravelSegments(const List<Engine::Vector3>& travelKeyPositions);
    void InitHandTravelSpeed();
    void ResetTravelSegments();
    void UpdateTravelState();
    HIDDEN Ref<TravelSegment> CurrentSegment() const;

    List<Ref<TravelSegment>> travelSegments;
    float travelSpeed = 0;
};

}
