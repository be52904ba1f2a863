#include "match/cutscenes/director/dead_ball_time_manager.h"
#include "match/host/clock/time_line.h"
#include "match/host/consumers/record_consumers.h"
#include "match/host/hub/game_hub.h"
#include "match/host/singletons.h"
#include "match/models/constants/constants.h"
#include "match/models/match_info_model.h"
#include "match/models/team/athlete.h"
#include "match/models/team/team.h"
#include "platform/runtime/console.h"

#include <fmt/format.h>

#include <unordered_set>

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

constexpr int LastKnownEvent = static_cast<int>(MatchEventType::PrepareSpecialStart);

/// How a key frame is named in what the log says of it: its event, by name where the match knows it, and its time.
std::string Described(const Entity::MatchKeyFrame& frame) {
    const int event = static_cast<int>(frame.MatchEvent());
    const std::string name =
        event >= 0 && event <= LastKnownEvent ? Value::From(frame.MatchEvent()).ToString() : std::to_string(event);
    return fmt::format("The key frame {} at {} s", name, frame.Time());
}

/// The athlete ids of both teams of the match being played.
std::unordered_set<int> MatchAthleteIds() {
    std::unordered_set<int> ids;
    const Ref<MatchInfoModel> model = MatchInfoModel::Built();
    if (!model)
        return ids;
    for (const Ref<CoreGame::UI::Models::Team>& team : {model->PlayerTeam(), model->OpponentTeam()})
        if (team && team->Athletes())
            for (const Ref<CoreGame::UI::Models::Athlete>& athlete : team->Athletes())
                if (athlete)
                    ids.insert(athlete->Id());
    return ids;
}

/// Says once what is wrong with the line-up of an accepted key frame: a count of places that is not the match's, or
/// athletes that the match does not have. Such a line-up is handled as the presentation handles any other.
void CheckLineUp(const Entity::MatchKeyFrame& frame) {
    const std::optional<Entity::MatchInfo> info = frame.MatchInfo();
    const int count = info ? info->ToAthleteIdLength() : 0;
    if (!info || count != Constants::MatchAthleteCount) {
        // A line-up of none and one of a wrong length are told apart: the one is missing, the other mistaken.
        Console::WriteOnce(
            LogType::Warning, count == 0 ? "key frame without a line-up" : "key frame line-up count", [&] {
                return fmt::format("{} names {} athletes for the {} places of the match.", Described(frame),
                                   count == 0 ? "no" : std::to_string(count), Constants::MatchAthleteCount);
            });
        return;
    }
    const std::unordered_set<int> known = MatchAthleteIds();
    if (known.empty())
        return;
    std::vector<int> unknown;
    for (int slot = 0; slot < count; ++slot)
        if (!known.contains(info->ToAthleteId(slot)))
            unknown.push_back(info->ToAthleteId(slot));
    if (!unknown.empty())
        Console::WriteOnce(LogType::Warning, "key frame line-up unknown", [&] {
            return fmt::format("{} names {} athletes that the match does not have, the first {}.", Described(frame),
                               unknown.size(), unknown.front());
        });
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
    hasKickedOff = false;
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
    if (!IsAccepted(*head, lastMatchEventTime)) {
        Console::WriteOnce(LogType::Warning, "key frame stale", [&] {
            return fmt::format("{} is not later than the last one, at {} s: it is dropped.", Described(*head),
                               lastMatchEventTime);
        });
        return;
    }
    const MatchEventType event = head->MatchEvent();
    if (static_cast<int>(event) < 0 || static_cast<int>(event) > LastKnownEvent)
        Console::WriteOnce(LogType::Warning, "key frame event unknown", [&] {
            return fmt::format("{} has an event type that the match does not know.", Described(*head));
        });
    if (event == MatchEventType::GameOver && !hasKickedOff)
        Console::WriteOnce(LogType::Warning, "key frame game over early",
                           [&] { return fmt::format("{} comes before the kick-off.", Described(*head)); });
    if (event != MatchEventType::Invalid && event != MatchEventType::PrepareToKickOff &&
        event != MatchEventType::TrainingCampPrepareToKickOff)
        hasKickedOff = true;
    CheckLineUp(*head);
    lastMatchEventTime = head->Time();
    // The memory of earlier events moves on before delivery, so that a delivery that raises still counts the frame.
    const MatchEventType previous = previousMatchEventType;
    const MatchEventType beforePrevious = prevPreviousMatchEventType;
    prevPreviousMatchEventType = previousMatchEventType;
    previousMatchEventType = head->MatchEvent();
    Deliver(*head, previous, beforePrevious);
}

}
