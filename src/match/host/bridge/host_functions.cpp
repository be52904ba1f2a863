/*
 * Registers the global Lua functions through which a script hands over its records and keeps pace
 * with the match clock. A typical handler reads positional arguments from the Lua stack, builds
 * one flatbuffer record in a leased builder, finishes it and puts it on a queue. FuncSetLatestTime
 * stores how far the simulation has got, and FuncCoreGameSleep compares that with the published
 * match time. Init has to run on a Lua state before its scripts can call these functions.
 */
#include "foundation/logging/log.h"
#include "match/host/bridge/core_game_controller.h"
#include "match/host/bridge/script_table.h"
#include "platform/engine/frame/clock.h"
#include "script/binding/state/host_function.h"

#include <array>

namespace qx {

namespace {

// Floor for the height of a queued ball frame: a script's 0.02 is stored as 0.1, while 1.5 stays
// as it is.
constexpr float lowestBallHeight = 0.1f;
/// The simulation sleeps while it is further ahead of the presentation than this, in clock seconds.
constexpr float longestLead = 10;
// Length of one pacing sleep. FuncCoreGameSleep sleeps at most once per call, so a long lead is
// worked off over several calls.
constexpr double pacingSleepSeconds = 0.5;

/// The arguments of a host function. What is missing, or no number, reads as 0.
struct CallArguments {
    int Count() const { return lua_gettop(L); }
    float Float(int position) const { return static_cast<float>(lua_tonumber(L, position)); }
    int Int(int position) const { return Truncate(lua_tonumber(L, position)); }
    // Keeps the low 16 bits only, so 70000 would arrive as 4464.
    int16_t Short(int position) const { return static_cast<int16_t>(Int(position)); }
    // Unlike the numeric readers, this raises a script error for a missing argument or one that is
    // neither text nor a number. The view points into Lua's memory and holds only while the
    // argument stays on the stack.
    std::string_view Text(int position) const {
        size_t length = 0;
        const char* text = luaL_checklstring(L, position, &length);
        return {text, length};
    }
    int Slot(int position) const {
        const int slot = Int(position);
        // The range in the message is written out by hand and has to follow
        // DataProvider::SlotCount.
        luaL_argcheck(L, slot >= 0 && slot < DataProvider::SlotCount, position, "a slot from 0 to 21 expected");
        return slot;
    }

    lua_State* L;
};

/// The names that a movement record is read by, as the upvalues of its host function in this order. Pushed from
/// there, a name is not hashed and looked up among the state's texts again: the simulation queues a record for each
/// athlete at every step, and reads seven names for each.
enum MovementName { CurrentTime = 1, Position, BodyDirection, X, Y };
// The order has to match MovementName, which starts at 1 because Lua counts upvalues from 1:
// "currentTime" becomes upvalue 1 and "y" upvalue 5.
constexpr std::array<const char*, 5> movementNames{"currentTime", "position", "bodyDirection", "x", "y"};

/// As GetFloatField reads a name without a path.
float NumberUnder(lua_State* L, int index, MovementName name) {
    // An upvalue index refers to the C function that is running, so this works only beneath the
    // closure that Init creates with the names attached.
    PushField(L, index, lua_upvalueindex(name));
    const auto number = static_cast<float>(lua_tonumber(L, -1));
    lua_pop(L, 1);
    return number;
}

/// As GetVector2 reads a name without a path: a missing vector is (0, 0).
Engine::Vector2 VectorUnder(lua_State* L, int index, MovementName name) {
    PushField(L, index, lua_upvalueindex(name));
    Engine::Vector2 vector{};
    // Only nil gives (0, 0). A vector that is neither a table nor userdata, such as a plain
    // number, raises a script error in NumberUnder.
    if (!lua_isnoneornil(L, -1)) {
        // NumberUnder pops what it pushes, so -1 still means the vector when y is read.
        vector.x = NumberUnder(L, -1, X);
        vector.y = NumberUnder(L, -1, Y);
    }
    lua_pop(L, 1);
    return vector;
}

// An unknown name is logged together with the frame's time and becomes value 0, so the ball frame
// is still queued.
Wire::BallFrameType BallFrameTypeNamed(std::string_view name, float time) {
    const std::optional<int16_t> value = FindEnumerator(TypeOf<Entity::BallFrameType>(), name);
    if (!value)
        Log::Error("{}: {}", time, name);
    return Wire::BallFrameType(value.value_or(0));
}

}

void DataProvider::Init(lua_State* L) {
    constexpr luaL_Reg functions[] = {
        {"FuncSetLatestTime", HostFunction<CSFuncSetLatestTime>},
        {"FuncPlayerEnqueue", HostFunction<CSFuncPlayerEnqueue>},
        {"FuncAthleteEffectEnqueue", HostFunction<CSFuncAthleteEffectEnqueue>},
        {"FuncAthleteSkillEnqueue", HostFunction<CSFuncAthleteSkillEnqueue>},
        {"FuncAthleteBuffEnqueue", HostFunction<CSFuncAthleteBuffEnqueue>},
        {"FuncBallFrameEnqueue", HostFunction<CSFuncBallFrameEnqueue>},
        {"FuncCoreGameSleep", HostFunction<CSFuncCoreGameSleep>},
        {"FuncDebugInfoEnqueue", CSFuncDebugInfoEnqueue},
    };
    for (const auto& [name, function] : functions)
        lua_register(L, name, function);
    // The five names lie on the stack together before the closure takes them, so room for them is
    // reserved first.
    Lua::Reserve(L, movementNames.size());
    for (const char* name : movementNames)
        lua_pushstring(L, name);
    // Pops the names and binds them as upvalues 1 to 5 in the order they were pushed. This
    // function is therefore registered apart from the table above, whose entries carry no
    // upvalues.
    lua_pushcclosure(L, HostFunction<CSFuncPlayerMovementEnqueue>, static_cast<int>(movementNames.size()));
    lua_setglobal(L, "FuncPlayerMovementEnqueue");
}

int DataProvider::CSFuncPlayerMovementEnqueue(lua_State* L) {
    if (const CallArguments args{L}; args.Count() >= 1) {
        // The slot is checked before the frame is parsed, so a bad slot raises before any record
        // is built.
        const int slot = args.Slot(1);
        PlayerMovementEnqueue(slot, ParseFrame(L));
    }
    return 0;
}

// Reads the time from the table at argument 2, both vectors from the table at argument 3 and a
// flag from argument 4. A missing table raises a script error, while a missing flag reads as
// false.
Entity::Frame DataProvider::ParseFrame(lua_State* L) {
    const float time = NumberUnder(L, 2, CurrentTime);
    const WirePoint position(VectorUnder(L, 3, Position));
    const WirePoint facing(VectorUnder(L, 3, BodyDirection));
    // Taken after all the table reads, so a metamethod or script error in them never meets a
    // builder on lease here.
    const BuilderLease lease;
    return FinishRecord<Entity::Frame>(*lease, Wire::CreateFrame(*lease, time, position, facing, lua_toboolean(L, 4)));
}

int DataProvider::CSFuncPlayerEnqueue(lua_State* L) {
    if (const CallArguments args{L}; args.Count() >= 1) {
        const int slot = args.Slot(1);
        PlayerEnqueue(slot, ParseAction(L));
    }
    return 0;
}

int DataProvider::CSFuncBallFrameEnqueue(lua_State* L) {
    const CallArguments args{L};
    // This count must match exactly, while the other handlers accept any count from their minimum
    // up.
    if (args.Count() != 8) {
        Log::Warning("Argument exception in CSFuncBallFrameEnqueue");
        return 0;
    }
    const Engine::Vector2 plane = GetVector2FromTop(L, 2);
    // The script's plane y becomes the record's z, and the height goes in between: a plane of (1,
    // 2) with height 0 is stored as (1, 0.1, 2).
    const Wire::Vector3 position(plane.x, std::max(args.Float(3), lowestBallHeight), plane.y);
    const Wire::BallFrameType type = BallFrameTypeNamed(args.Text(4), args.Float(1));
    const BuilderLease lease;
    const auto frame = Wire::CreateBallFrame(*lease, args.Float(1), type, Wire::TouchPartType::None,
                                             Wire::BallCurveType(args.Short(5)), Wire::BallTrackType(args.Short(6)),
                                             args.Int(7), &position, lua_toboolean(L, 8));
    BallFrameEnqueue(FinishRecord<Entity::BallFrame>(*lease, frame));
    return 0;
}

int DataProvider::CSFuncAthleteEffectEnqueue(lua_State* L) {
    const CallArguments args{L};
    // Nine arguments are enough; 10 to 13 read as 0 when left out. Arguments 3 to 5 are not read.
    if (args.Count() < 9)
        return 0;
    const BuilderLease lease;
    const auto effect =
        Wire::CreateAthleteEffect(*lease, args.Float(1), args.Int(2), args.Float(6), args.Float(7), args.Float(8),
                                  args.Float(9), args.Float(10), args.Float(11), args.Float(12), args.Float(13));
    AthleteEffectEnqueue(FinishRecord<Entity::AthleteEffect>(*lease, effect));
    return 0;
}

int DataProvider::CSFuncAthleteSkillEnqueue(lua_State* L) {
    const CallArguments args{L};
    if (args.Count() < 3)
        return 0;
    const BuilderLease lease;
    // A flatbuffer string cannot be created while a table is being built, so the text goes in
    // before CreateAthleteSkill begins one.
    const TextOffset skillId = CreateText(*lease, args.Text(3));
    // Arguments 2 and 4 count from 1 in the script and from 0 in the record, so 1 is stored as 0.
    // Arguments 4 to 6 may be left out, and a missing argument 4 is stored as -1.
    const auto skill = Wire::CreateAthleteSkill(*lease, args.Float(1), args.Int(2) - 1, skillId, args.Int(4) - 1,
                                                args.Int(5), args.Int(6));
    AthleteSkillEnqueue(FinishRecord<Entity::AthleteSkill>(*lease, skill));
    return 0;
}

int DataProvider::CSFuncAthleteBuffEnqueue(lua_State* L) {
    const CallArguments args{L};
    if (args.Count() < 8)
        return 0;
    const BuilderLease lease;
    const TextOffset skillId = CreateText(*lease, args.Text(7));
    const TextOffset markedSkillId = CreateText(*lease, args.Text(8));
    // The record takes argument 2 ahead of argument 1. Argument 4 is shifted to count from 0, and
    // argument 9 is optional and reads as 0.
    const auto buff = Wire::CreateAthleteBuff(*lease, args.Float(2), args.Int(1), args.Int(3), args.Int(4) - 1,
                                              args.Float(5), args.Int(6), skillId, markedSkillId, args.Int(9));
    AthleteBuffEnqueue(FinishRecord<Entity::AthleteBuff>(*lease, buff));
    return 0;
}

void DataProvider::DeployedEventEnqueue(float time) {
    const BuilderLease lease;
    deployedEventQueue.Enqueue(FinishRecord<Entity::DeployedEvent>(*lease, Wire::CreateDeployedEvent(*lease, time)));
}

int DataProvider::CSFuncSetLatestTime(lua_State* L) {
    if (const CallArguments args{L}; args.Count() >= 1)
        latestTime = args.Float(1);
    return 0;
}

int DataProvider::CSFuncCoreGameSleep(lua_State*) {
    // With a published match time of 30, a latest time of 40.5 sleeps and exactly 40 does not. The
    // lead is tested again only when the script next calls.
    if (latestTime > publishedMatchTime + longestLead)
        Engine::Clock::Sleep(pacingSleepSeconds, CoreGame::CoreGameController::StopToken());
    return 0;
}

}
