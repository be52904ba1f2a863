/*
 * Times the script binding against one written by hand over the Lua C API, and counts what the
 * binding allocates. HandWritten and CompileOurs each set a Counter under the global name counter,
 * so one chunk text runs on both sides. CompareLoops times statements inside a Lua loop, while
 * UiCallIntoScript crosses from C++ into Lua for each call. The last benchmark only counts
 * allocations.
 */
#include "app/binding/counter.h"
#include "app/binding/invoke_session.h"
#include "app/binding/lua_env.h"
#include "platform/lua/lua_api.h"
#include "support/allocations.h"
#include "support/thread_rounds.h"

#include <fmt/format.h>

namespace qx::Bench {
namespace {

constexpr int operations = 200'000;

/// The same class bound by hand, with the usual check of the receiver.
class HandWritten {
public:
    // The userdata holds a bare pointer, so the counter member is what keeps the object alive.
    // Userdata, metatable and method table are stacked in that order and taken off again in
    // reverse.
    HandWritten() {
        *static_cast<Counter**>(lua_newuserdata(L, sizeof(Counter*))) = counter.Get();
        luaL_newmetatable(L, "Counter");
        lua_newtable(L);
        lua_pushcfunction(L, Add);
        lua_setfield(L, -2, "Add");
        // Pops the method table into the closure's one upvalue, which leaves the metatable at -2
        // for the next line.
        lua_pushcclosure(L, Index, 1);
        lua_setfield(L, -2, "__index");
        lua_pushcfunction(L, NewIndex);
        lua_setfield(L, -2, "__newindex");
        lua_setmetatable(L, -2);
        lua_setglobal(L, "counter");
    }
    // Members are destroyed after this body, so the counter outlives the state whose userdata
    // points to it.
    ~HandWritten() { lua_close(L); }

    /// A reference to the function that the chunk returns.
    int Compile(const std::string& chunk) const {
        if (luaL_dostring(L, chunk.c_str()))
            throw InvalidOperationException(lua_tostring(L, -1));
        return luaL_ref(L, LUA_REGISTRYINDEX);
    }

    // Asks for one result whatever the function returns: the loops return nothing, so Lua supplies
    // nil, which lua_tonumber reads as 0. The pop keeps repeated calls from growing the stack.
    double Call(int function, double argument) const {
        lua_rawgeti(L, LUA_REGISTRYINDEX, function);
        lua_pushnumber(L, argument);
        if (lua_pcall(L, 1, 1, 0) != 0)
            throw InvalidOperationException(lua_tostring(L, -1));
        const double result = lua_tonumber(L, -1);
        lua_pop(L, 1);
        return result;
    }

private:
    static Counter& Self(lua_State* L) { return **static_cast<Counter**>(luaL_checkudata(L, 1, "Counter")); }
    static bool IsTotal(lua_State* L) { return std::strcmp(luaL_checkstring(L, 2), "Total") == 0; }

    static int Add(lua_State* L) {
        lua_pushinteger(L, Self(L).Add(luaL_checkint(L, 2)));
        return 1;
    }
    // Also runs for counter:Add, as Lua looks a method up before calling it. The key is still on
    // top of the stack, so lua_rawget replaces it with the method, or with nil for an unknown
    // name.
    static int Index(lua_State* L) {
        if (IsTotal(L))
            lua_pushinteger(L, Self(L).Total());
        else
            lua_rawget(L, lua_upvalueindex(1));
        return 1;
    }
    static int NewIndex(lua_State* L) {
        if (IsTotal(L))
            Self(L).Total(luaL_checkint(L, 3));
        return 0;
    }

    Ref<Counter> counter = New<Counter>();
    lua_State* L = luaL_newstate();
};

Ref<Vesper::LuaFunction> CompileOurs(const std::string& chunk) {
    const Ref<Vesper::LuaEnv> env = New<Vesper::LuaEnv>();
    env->Global()->Set("counter", New<Counter>());
    return env->DoString(chunk)[0].As<Ref<Vesper::LuaFunction>>();
}

// The local copy of counter keeps a global lookup out of each pass. The statement may use i, as
// the property write does.
std::string LoopOver(std::string_view statement) {
    return fmt::format("local counter = counter return function(count) for i = 1, count do {} end end", statement);
}

void CompareLoops(benchmark::State& state, std::string what, double limit, std::string_view statement) {
    const HandWritten byHand;
    const int baseline = byHand.Compile(LoopOver(statement));
    const Ref<Vesper::LuaFunction> ours = CompileOurs(LoopOver(statement));
    ReportMedianRatio(
        state, {std::move(what), "a hand-written binding", limit},
        InTurnsOnThisThread(
            state, operations, [&] { ours->Action(operations); }, [&] { byHand.Call(baseline, operations); }));
}

void UiMethodCall(benchmark::State& state) {
    CompareLoops(state, "calling a method", 1.25, "counter:Add(1)");
}

void UiPropertyRead(benchmark::State& state) {
    CompareLoops(state, "reading a property", 1.5, "local total = counter.Total");
}

void UiPropertyWrite(benchmark::State& state) {
    CompareLoops(state, "writing a property", 1.5, "counter.Total = i");
}

void UiCallIntoScript(benchmark::State& state) {
    const std::string chunk = "return function(number) return number + 1 end";
    const HandWritten byHand;
    const int baseline = byHand.Compile(chunk);
    const Ref<Vesper::LuaFunction> ours = CompileOurs(chunk);
    // Each result is the next argument, and the script adds 1, so both loops end after exactly
    // 200,000 calls.
    ReportMedianRatio(state, {"calling a script function", "a hand-written binding", 1.25},
                      InTurnsOnThisThread(
                          state, operations,
                          [&] {
                              for (double number = 0; number < operations;)
                                  number = ours->Func<double>(number);
                          },
                          [&] {
                              for (double number = 0; number < operations;)
                                  number = byHand.Call(baseline, number);
                          }));
}

void UiAllocationsOfNumbersAndVectors(benchmark::State& state) {
    const auto step =
        CompileOurs("return function(step) counter.Total = counter:Add(1) return counter:Push(step, 2) end")
            ->Cast<Delegate<Engine::Vector3(Engine::Vector3)>>();
    // One call ahead of the count keeps what only a first call allocates out of the figure.
    step(Engine::Vector3::one());
    const size_t before = AllocationCount();
    for ([[maybe_unused]] auto iteration : state)
        for (int call = 0; call < operations; ++call)
            step(Engine::Vector3::one());
    const size_t allocations = AllocationCount() - before;
    ReportCount(state, "allocations of 200,000 calls with numbers and vectors", static_cast<double>(allocations), 0);
}

QX_BENCHMARK(UiMethodCall);
QX_BENCHMARK(UiPropertyRead);
QX_BENCHMARK(UiPropertyWrite);
QX_BENCHMARK(UiCallIntoScript);
QX_BENCHMARK(UiAllocationsOfNumbersAndVectors);

}
}
