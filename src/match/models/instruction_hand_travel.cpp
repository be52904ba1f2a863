/*
 * Cuts a list of key positions into straight segments and moves a point along them, one step per
 * call. Init builds the segments, derives the speed from their total length and then rewinds; the
 * order matters, since each stage reads what the one before stored. Travel adds the same distance
 * to the current segment's count and to the position, so arrival is judged by distance covered,
 * not by comparing points.
 */
#include "match/models/instruction_hand_travel.h"

#include "foundation/logging/log.h"

namespace qx::CoreGame::UI::Models {

using Engine::Vector3;

Segment::Segment(Vector3 start, Vector3 end) {
    PATCHABLE_CONSTRUCTOR(start, end);
    PatchSite::Construct(*this, [&] {
        Start(start);
        End(end);
        Length(Vector3::Distance(start, end));
    });
}

TravelSegment::TravelSegment(Vector3 start, Vector3 end) : Segment(start, end) {
    PATCHABLE_CONSTRUCTOR(start, end);
    PatchSite::Construct(*this, [&] { TravelVector((end - start).normalized()); });
}

void TravelSegment::Travel(float travelDistance) {
    PATCHABLE(travelDistance);
    TraveledLength(TraveledLength() + travelDistance);
}

void TravelSegment::Reset() {
    PATCHABLE();
    TraveledLength(0);
}

bool TravelSegment::IsTravelFinished() const {
    PATCHABLE();
    // Equality counts as finished, so a segment of length 0 is done at its first check and cannot
    // hold up the path.
    return TraveledLength() >= Length();
}

InstructionHandTravel::InstructionHandTravel() {
    PATCHABLE_CONSTRUCTOR();
}

void InstructionHandTravel::Init(const List<Vector3>& travelKeyPositions) {
    PATCHABLE(travelKeyPositions);
    if (travelKeyPositions.Count() < 2)
        Log::Error("Wrong Input!");
    InitTravelSegments(travelKeyPositions);
    InitHandTravelSpeed();
    Reset();
}

void InstructionHandTravel::Travel(float deltaTime) {
    PATCHABLE(deltaTime);
    // With fewer than two positions there is no segment to index, so the travel ends before
    // CurrentSegment is reached.
    if (travelSegments.IsEmpty())
        return IsEnded(true);
    const float distance = travelSpeed * deltaTime;
    const Ref<TravelSegment> segment = CurrentSegment();
    segment->Travel(distance);
    // TravelVector has length 1, so the product is a displacement of exactly this step. The move
    // comes before UpdateTravelState, so a step that crosses a corner still runs wholly in the old
    // direction.
    CurrentPosition(CurrentPosition() + segment->TravelVector() * distance);
    UpdateTravelState();
}

void InstructionHandTravel::Reset() {
    PATCHABLE();
    CurrentTravelSegmentIndex(0);
    ResetTravelSegments();
    IsEnded(false);
    CurrentPosition(InitPosition());
}

void InstructionHandTravel::InitTravelSegments(const List<Vector3>& travelKeyPositions) {
    PATCHABLE(travelKeyPositions);
    const std::vector<Vector3>& positions = travelKeyPositions.Items();
    const List<Ref<TravelSegment>> segments;
    for (size_t i = 1; i < positions.size(); ++i)
        segments.Add(New<TravelSegment>(positions[i - 1], positions[i]));
    travelSegments = segments;
    InitPosition(positions.empty() ? Vector3::zero() : positions.front());
}

void InstructionHandTravel::InitHandTravelSpeed() {
    PATCHABLE();
    float length = 0;
    for (const Ref<TravelSegment>& segment : travelSegments)
        length += segment->Length();
    // Segments of 3 and 5 give a speed of 4, which covers the 8 in two units of deltaTime.
    travelSpeed = length / 2;
}

void InstructionHandTravel::ResetTravelSegments() {
    PATCHABLE();
    for (const Ref<TravelSegment>& segment : travelSegments)
        segment->Reset();
}

void InstructionHandTravel::UpdateTravelState() {
    PATCHABLE();
    if (!CurrentSegment()->IsTravelFinished())
        return;
    // One call advances by at most one segment, and the surplus distance is not carried into the
    // next. On the last segment the index stays put, so later Travel calls still find a valid
    // segment.
    if (CurrentTravelSegmentIndex() == travelSegments.Count() - 1)
        IsEnded(true);
    else
        CurrentTravelSegmentIndex(CurrentTravelSegmentIndex() + 1);
}

Ref<TravelSegment> InstructionHandTravel::CurrentSegment() const {
    const int index = CurrentTravelSegmentIndex();
    return travelSegments[index];
}

}
