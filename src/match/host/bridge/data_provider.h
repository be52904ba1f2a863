#pragma once

#include "match/host/bridge/release_event.h"
#include "match/models/quests/quest_conditions_frame.h"
#include "match_records.h"
#include "platform/engine/maths/vector2.h"
#include "platform/runtime/collections/concurrent_queue.h"
#include "platform/runtime/threads/locked.h"

struct lua_State;

namespace qx {

class ScriptTable;

}

namespace qx::CoreGame {

/// Where the simulation hands its records to the main thread. Any thread may use it. The queues last for the whole
/// process, and the worker may empty one between another thread's peek and take. A slot outside 0 to 21 raises.
class REFLECT WRAPPED DataProvider {
public:
    static constexpr int PlayerCount = 11;
    static constexpr int PenaltyShootOutRound = 5;
    HIDDEN static constexpr int SlotCount = 2 * PlayerCount;

    /// How far the simulation has got, in clock seconds.
    static inline std::atomic<float> latestTime = 0;
    /// False while the simulation waits: no record beyond latestTime will come until it is continued.
    static inline std::atomic<bool> isRunning = false;
    /// How far the presentation has got, published for the simulation's pacing.
    HIDDEN static inline std::atomic<float> publishedMatchTime = 0;
    static const Ref<ReleaseEvent> running;
    /// For the scripts' own use.
    static inline Locked<std::string> operationJson;
    /// For the records that the simulation builds itself. The host functions leave it alone.
    static const Ref<FlatBuffers::FlatBufferBuilder> builder;

    /// These two have a queue for each slot.
    static const Array<ConcurrentQueue<Entity::Action>> playerActionQueue;
    static const Array<ConcurrentQueue<Entity::Frame>> playerMovementQueue;
    static const ConcurrentQueue<Entity::BallFrame> ballFrameQueue;
    static const ConcurrentQueue<Entity::MatchKeyFrame> matchKeyFrameQueue;
    static const ConcurrentQueue<ActionLayer::QuestConditionsFrame> questConditionsFrameQueue;
    static const ConcurrentQueue<Entity::CoachSkillFrame> playerCoachSkillFrameQueue;
    static const ConcurrentQueue<Entity::CoachSkillFrame> opponentCoachSkillFrameQueue;
    static const ConcurrentQueue<Entity::TeamFrame> playerTeamFrameQueue;
    static const ConcurrentQueue<Entity::TeamFrame> opponentTeamFrameQueue;
    static const ConcurrentQueue<Entity::AthleteEffect> athleteEffectQueue;
    static const ConcurrentQueue<Entity::AthleteBuff> athleteBuffQueue;
    static const ConcurrentQueue<Entity::AthleteSkill> athleteSkillQueue;
    static const ConcurrentQueue<Entity::DeployedEvent> deployedEventQueue;
    static const ConcurrentQueue<Entity::MatchNotice> matchNoticeQueue;
    /// Always none: debug records are dropped.
    static const ConcurrentQueue<Entity::DebugInfo> debugInfoQueue;

    /// The athlete's Id for each round. The scripts fill them before they queue the shoot-out's key frame.
    static const Array<int> playerPenaltyShootOutIds;
    static const Array<int> opponentPenaltyShootOutIds;

    static void PlayerEnqueue(int slot, Entity::Action action);
    static void ClearActionQueue(int slot);
    /// A movement or ball frame earlier than the one queued before it is said once, and queued all the same.
    static void PlayerMovementEnqueue(int slot, Entity::Frame frame);
    static void ClearFrameQueue(int slot);
    static void MatchEnqueue(const Entity::MatchKeyFrame& frame) { matchKeyFrameQueue.Enqueue(frame); }
    static void QuestConditionsEnqueue(const ActionLayer::QuestConditionsFrame& frame) {
        questConditionsFrameQueue.Enqueue(frame);
    }
    static void BallFrameEnqueue(const Entity::BallFrame& frame);
    static void PlayerCoachSkillEnqueue(const Entity::CoachSkillFrame& frame) {
        playerCoachSkillFrameQueue.Enqueue(frame);
    }
    static void OpponentCoachSkillEnqueue(const Entity::CoachSkillFrame& frame) {
        opponentCoachSkillFrameQueue.Enqueue(frame);
    }
    static void PlayerTeamEnqueue(const Entity::TeamFrame& frame) { playerTeamFrameQueue.Enqueue(frame); }
    static void OpponentTeamEnqueue(const Entity::TeamFrame& frame) { opponentTeamFrameQueue.Enqueue(frame); }
    static void AthleteEffectEnqueue(const Entity::AthleteEffect& effect) { athleteEffectQueue.Enqueue(effect); }
    static void AthleteBuffEnqueue(const Entity::AthleteBuff& buff) { athleteBuffQueue.Enqueue(buff); }
    static void AthleteSkillEnqueue(const Entity::AthleteSkill& skill) { athleteSkillQueue.Enqueue(skill); }
    static void DeployedEventEnqueue(float time);
    static void MatchNoticeEnqueue(const Entity::MatchNotice& notice) { matchNoticeQueue.Enqueue(notice); }
    static void DebugInfoEnqueue(const Entity::DebugInfo& /*info*/) {}

    /// Installs the host functions as the state's "Func..." globals.
    HIDDEN static void Init(lua_State* L);
    /// Blocks the simulation until Continue, which may also have come before. A worker that has been asked to stop
    /// never blocks again.
    static void Wait();
    static void Continue();
    /// Releases a waiting simulation, and resets.
    static void Stop();
    /// Empties the queues, and forgets a Continue. The shoot-out's athletes stay.
    static void Reset();

private:
    friend class qx::ScriptTable;

    // The host functions. Their arguments are listed in docs/simulation.md.
    HIDDEN static int CSFuncPlayerMovementEnqueue(lua_State* L);
    HIDDEN static int CSFuncSetLatestTime(lua_State* L);
    HIDDEN static int CSFuncPlayerEnqueue(lua_State* L);
    HIDDEN static int CSFuncAthleteEffectEnqueue(lua_State* L);
    HIDDEN static int CSFuncAthleteSkillEnqueue(lua_State* L);
    HIDDEN static int CSFuncAthleteBuffEnqueue(lua_State* L);
    HIDDEN static int CSFuncBallFrameEnqueue(lua_State* L);
    HIDDEN static int CSFuncCoreGameSleep(lua_State* L);
    HIDDEN static int CSFuncDebugInfoEnqueue(lua_State*) { return 0; }
    HIDDEN static Entity::Frame ParseFrame(lua_State* L);
    HIDDEN static Entity::Action ParseAction(lua_State* L);

    // Readers of the value at a dotted path below the table at `index`. A missing value, or one of another type, reads
    // as 0, false or none; a step on the way to it that is no table is a script error.
    HIDDEN static void PushFieldToStack(lua_State* L, int index, std::string_view path);
    HIDDEN static std::optional<std::string> GetStringField(lua_State* L, int index, std::string_view path);
    HIDDEN static double GetNumberField(lua_State* L, int index, std::string_view path);
    HIDDEN static int GetIntField(lua_State* L, int index, std::string_view path);
    HIDDEN static float GetFloatField(lua_State* L, int index, std::string_view path);
    HIDDEN static bool GetBoolField(lua_State* L, int index, std::string_view path);
    /// For these two, a missing vector is (0, 0).
    HIDDEN static Engine::Vector2 GetVector2(lua_State* L, int index, std::string_view path);
    HIDDEN static Engine::Vector2 GetVector2FromTop(lua_State* L, int index);
};

}

namespace qx {

namespace Entity = CoreGame::Entity;
using CoreGame::DataProvider;

}
