#include "match/animation/team/team_state_manager.h"
#include "match/host/bridge/data_provider.h"
#include "match/host/clock/time_line.h"
#include "match/host/consumers/record_consumers.h"
#include "match/host/records/wire.h"
#include "match/host/scheduler/behavior_scheduler.h"
#include "support/allocations.h"
#include "support/figures.h"
#include "support/timing.h"

namespace qx {
namespace {

constexpr int frames = 3000;
constexpr float frameTime = 0.04f;

template <class Record, class Table>
Record Finished(flatbuffers::FlatBufferBuilder& builder, flatbuffers::Offset<Table> root) {
    Record record = Entity::FinishRecord<Record>(builder, root);
    builder.Clear();
    return record;
}

/// A record of every kind that the consumers take, one each frame and one ahead, as a match would queue them.
void QueueMatch() {
    DataProvider::Reset();
    flatbuffers::FlatBufferBuilder builder;
    for (int frame = 0; frame < frames; ++frame) {
        const float time = frame * frameTime;
        const auto info = Entity::Wire::CreateMatchInfo(builder);
        DataProvider::MatchEnqueue(Finished<Entity::MatchKeyFrame>(
            builder, Entity::Wire::CreateMatchKeyFrame(builder, time, Entity::Wire::MatchEventType::ThrowIn, info)));
        DataProvider::PlayerTeamEnqueue(
            Finished<Entity::TeamFrame>(builder, Entity::Wire::CreateTeamFrame(builder, time, frame % 2 == 0)));
        DataProvider::AthleteBuffEnqueue(
            Finished<Entity::AthleteBuff>(builder, Entity::Wire::CreateAthleteBuff(builder, time, frame)));
        DataProvider::AthleteSkillEnqueue(
            Finished<Entity::AthleteSkill>(builder, Entity::Wire::CreateAthleteSkill(builder, time, frame % 22)));
        DataProvider::PlayerCoachSkillEnqueue(
            Finished<Entity::CoachSkillFrame>(builder, Entity::Wire::CreateCoachSkillFrame(builder, time)));
        DataProvider::MatchNoticeEnqueue(
            Finished<Entity::MatchNotice>(builder, Entity::Wire::CreateMatchNotice(builder, time)));
    }
}

/// The clock's and the consumers' steps of a whole match, through the scheduler, with nothing to animate.
void SchedulerFrames(benchmark::State& state) {
    TeamStateManager::GetInstance();
    const Ref<BehaviorScheduler> scheduler =
        New<BehaviorScheduler>(Array<Ref<PlayerActionExecutor>>(22), Array<Ref<PlayerUpperBodyExecutor>>(22));
    const Ref<TimeLine> clock = TimeLine::GetInstance();
    const auto run = [&] {
        // Far ahead, so that the clock neither waits to start nor suspends.
        DataProvider::isRunning = true;
        DataProvider::latestTime = 1e6f;
        clock->Reset();
        MatchEventConsumer::GetInstance()->Reset();
        scheduler->IsStarted = false;
        for (int frame = 0; frame < frames; ++frame) {
            clock->SetTimeByForce(frame * frameTime);
            scheduler->UpdateFunction();
            scheduler->LateUpdateFunction();
        }
    };
    // A first match settles what is set up once, such as the look-up of a method's patch slot.
    QueueMatch();
    run();
    size_t allocations = 0;
    for (auto _ : state) {
        QueueMatch();
        const size_t before = Bench::AllocationCount();
        run();
        allocations = Bench::AllocationCount() - before;
    }
    if (DataProvider::matchKeyFrameQueue.Count() > 1)
        state.SkipWithError("the key frames were not taken");
    Bench::ReportCount(state, "allocations for each frame of the clock and the consumers",
                       static_cast<double>(allocations) / frames, 0);
    DataProvider::Reset();
    DataProvider::isRunning = false;
    TimeLine::Destroy();
    TeamStateManager::Destroy();
}
QX_BENCHMARK(SchedulerFrames);

}
}
