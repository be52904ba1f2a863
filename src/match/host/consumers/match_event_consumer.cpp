#include "match/cutscenes/director/dead_ball_time_manager.h"
#include "match/host/clock/time_line.h"
#include "match/host/consumers/record_consumers.h"
#include "match/host/hub/game_hub.h"
#include "match/host/singletons.h"
#include "match/models/match_info_model.h"

namespace qx {

using CoreGame::UI::Models::MatchInfoModel;
using Entity::MatchEventType;

namespace {

MatchEventType InitialPreviousMatchEventType() {
    const Ref<MatchInfoModel> model = MatchInfoModel::Built();
    return model ? model->MatchBaseInfo()->InitialPreviousMatchEventType() : MatchEventType();
}

/// A key frame goes on when it is later than the last one, and GameOver always does.
bool IsAccepted(const Entity::MatchKeyFrame& frame, float lastMatchEventTime) {
    return frame.Time() > lastMatchEventTime || frame.MatchEvent() == MatchEventType::GameOver;
}

void Deliver(const Entity::MatchKeyFrame& frame, MatchEventType previous, MatchEventType beforePrevious) {
    if (frame.MatchEvent() == MatchEventType::NormalPlayOn) {
        if (const Ref<DeadBallTimeManager> director = DeadBallTimeManager::GetInstance()) {
            director->OnNormalPlayOn(frame, previous, beforePrevious);
            return;
        }
    }
    if (const Ref<GameHub> hub = GameHub::GetInstance())
        hub->HandleMatchEvent(frame, previous);
}

}

MatchEventConsumer::MatchEventConsumer() {
    Reset();
}

Ref<MatchEventConsumer> MatchEventConsumer::GetInstance() {
    return ProcessSingleton<MatchEventConsumer>::Get();
}

void MatchEventConsumer::Reset() {
    frameQueue = DataProvider::matchKeyFrameQueue;
    previousMatchEventType = prevPreviousMatchEventType = InitialPreviousMatchEventType();
    lastMatchEventTime = -1;
}

void MatchEventConsumer::UpdateFunction() {
    const Ref<TimeLine> clock = TimeLine::GetInstance();
    if (clock->IsRunningByMatchTime())
        CheckMatchKeyEvent(clock->TLMatchTime());
}

void MatchEventConsumer::CheckMatchKeyEvent(float time) {
    const std::optional<Entity::MatchKeyFrame> head = frameQueue.TryPeek();
    if (!head || head->Time() > time)
        return;
    frameQueue.TryDequeue();
    if (!IsAccepted(*head, lastMatchEventTime))
        return;
    lastMatchEventTime = head->Time();
    // The memory of earlier events moves on before delivery, so that a delivery that raises still counts the frame.
    const MatchEventType previous = previousMatchEventType;
    const MatchEventType beforePrevious = prevPreviousMatchEventType;
    prevPreviousMatchEventType = previousMatchEventType;
    previousMatchEventType = head->MatchEvent();
    Deliver(*head, previous, beforePrevious);
}

}
