/*
 * Times two host functions that scripts call to enqueue records against C functions that read the
 * same Lua tables by hand. Compare runs one Lua loop for either side and passes it the function
 * found under a global name. The hand-written side builds each record in the shared builder and
 * copies it into records.
 */
#include "match/host/bridge/script_table.h"
#include "platform/engine/animator/state_hash.h"
#include "support/ratio.h"

namespace qx {
namespace {

constexpr int calls = 2000;

RawBuilder builder(1024);
std::vector<std::vector<uint8_t>> records;

float Number(lua_State* L, int index, const char* key) {
    lua_getfield(L, index, key);
    const auto number = static_cast<float>(lua_tonumber(L, -1));
    lua_pop(L, 1);
    return number;
}

// Index -1 holds for both reads because Number leaves the stack as it found it.
Wire::Vector2 Point(lua_State* L, int index, const char* key) {
    lua_getfield(L, index, key);
    const Wire::Vector2 point(Number(L, -1, "x"), Number(L, -1, "y"));
    lua_pop(L, 1);
    return point;
}

// Clears the shared builder, so it has to come before any other part of the record is built.
flatbuffers::Offset<Wire::Frame> BeginWithFrame(lua_State* L, int athlete, float time, bool flag) {
    const Wire::Vector2 position = Point(L, athlete, "position");
    const Wire::Vector2 facing = Point(L, athlete, "bodyDirection");
    builder.Clear();
    return Wire::CreateFrame(builder, time, &position, &facing, flag);
}

// The bytes are copied out because the next record reuses the builder. The 0 tells Lua that the
// function returns no values.
int Keep(flatbuffers::Offset<void> root) {
    builder.Finish(root);
    records.emplace_back(builder.GetBufferPointer(), builder.GetBufferPointer() + builder.GetSize());
    return 0;
}

int HandWrittenMovement(lua_State* L) {
    benchmark::DoNotOptimize(lua_tointeger(L, 1));
    return Keep(BeginWithFrame(L, 3, Number(L, 2, "currentTime"), lua_toboolean(L, 4)).Union());
}

// The fixed indexes rest on four arguments and on the order of the pushes: currentAnimation lands
// at 5, animationInfo at 6, name at 7, type at 8 and hasBall at 9. Closing is last, so -1 reaches
// its onfieldId, and 14 becomes 13.
int HandWrittenAction(lua_State* L) {
    benchmark::DoNotOptimize(lua_tointeger(L, 1));
    const auto start = BeginWithFrame(L, 2, static_cast<float>(lua_tonumber(L, 3)), false);
    lua_getfield(L, 2, "currentAnimation");
    lua_getfield(L, 5, "animationInfo");
    lua_getfield(L, 6, "name");
    const int hash = Engine::StateHash(lua_tostring(L, 7), Engine::StateHash("Base Layer."));
    lua_getfield(L, 5, "type");
    lua_getfield(L, 5, "hasBall");
    lua_getfield(L, 2, "outputActionStatus");
    lua_getfield(L, 2, "closing");
    const auto move = Wire::CreateMoveAction(builder, static_cast<int>(Number(L, -1, "onfieldId")) - 1);
    const auto kind = Wire::CreateAthleteAction(builder, Wire::ActionType::Move, Wire::ManualDefenseResult::None, move);
    return Keep(Wire::CreateAction(builder, hash, Number(L, 5, "transitionDuration"), start, kind, 0, 0, nullptr, 0.0f,
                                   static_cast<int>(Number(L, 2, "focusType")), lua_toboolean(L, 9),
                                   lua_toboolean(L, 4))
                    .Union());
}

void Compare(benchmark::State& state, const char* hostFunction, lua_CFunction handWritten,
             const std::string& arguments) {
    lua_State* L = luaL_newstate();
    DataProvider::Init(L);
    lua_register(L, "handWritten", handWritten);
    // The parenthesis after "enqueue(3, " ends the raw string, and the one that closes the Lua
    // call comes after the arguments. Movement thus loops over enqueue(3, clock, athlete, false).
    const std::string chunk = R"(
        local clock, athlete = {currentTime = 1}, {position = {x = 1, y = 2}, bodyDirection = {x = 0, y = 1},
            closing = {onfieldId = 14}, focusType = 1,
            currentAnimation = {type = "Move", transitionDuration = 0.2, animationInfo = {name = "Run_Forward"}}}
        return function(enqueue, calls) for i = 1, calls do enqueue(3, )" +
                              arguments + ") end end";
    luaL_loadstring(L, chunk.c_str());
    // Leaves the loop function at index 1, where each run copies it from.
    lua_call(L, 0, 1);
    const auto run = [&](const char* function) {
        lua_pushvalue(L, 1);
        lua_getglobal(L, function);
        lua_pushinteger(L, calls);
        lua_call(L, 2, 0);
        // Both sides do the same clearing, and nothing piles up from run to run. The 3 is the
        // athlete that the chunk passes.
        records.clear();
        DataProvider::ClearActionQueue(3);
        DataProvider::ClearFrameQueue(3);
    };
    Bench::ReportRatio(state, 1.5, calls, [&] { run(hostFunction); }, [&] { run("handWritten"); });
    const size_t before = Bench::AllocationCount();
    run(hostFunction);
    const size_t allocations = Bench::AllocationCount() - before;
    state.counters["allocations_per_record"] = static_cast<double>(allocations) / calls;
    lua_close(L);
}

void MovementEnqueue(benchmark::State& state) {
    Compare(state, "FuncPlayerMovementEnqueue", HandWrittenMovement, "clock, athlete, false");
}
QX_BENCHMARK(MovementEnqueue);

void ActionEnqueue(benchmark::State& state) {
    Compare(state, "FuncPlayerEnqueue", HandWrittenAction, "athlete, 1, false");
}
QX_BENCHMARK(ActionEnqueue);

}
}
