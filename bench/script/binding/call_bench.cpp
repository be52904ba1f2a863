/*
 * Times calls and field reads on a Runner bound by the program's own Lua binding against the same
 * object bound through the plain Lua API. Each benchmark hands Compare two Lua statements; Compare
 * puts one Runner into a fresh state under two names, compiles each statement into a loop, and has
 * the loops timed in turns.
 */
#include "script/binding/runner.h"
#include "script/binding/state/lua_state.h"
#include "script/binding/values/lua_func.h"
#include "support/thread_rounds.h"

#include <fmt/format.h>

namespace qx::Bench {
namespace {

constexpr int repeats = 200'000;
constexpr const char* handWrittenType = "Runner";

// The userdata block holds a Runner*, so its address is a Runner** and takes two dereferences. An
// argument without the "Runner" metatable raises a Lua error instead of returning.
Runner& CheckRunner(lua_State* L) {
    return **static_cast<Runner**>(luaL_checkudata(L, 1, handWrittenType));
}

int HandWrittenAdvance(lua_State* L) {
    lua_pushnumber(L, CheckRunner(L).Advance(luaL_checknumber(L, 2)));
    return 1;
}

int HandWrittenIndex(lua_State* L) {
    const Runner& runner = CheckRunner(L);
    // For any other key the function returns no results, which Lua reads as nil.
    if (std::string_view(luaL_checkstring(L, 2)) != "distance")
        return 0;
    lua_pushnumber(L, runner.distance);
    return 1;
}

/// Times the statement on `bound` against the one on `plain`, which is the same object bound by hand. The
/// hand-written call has its function at hand, and pays for no look-up.
void Compare(benchmark::State& state, Figure figure, const std::string& measured, const std::string& baseline) {
    // The userdata below stores a bare pointer and owns nothing, so this reference has to live as
    // long as the loops run.
    const Ref<Runner> runner = New<Runner>();
    const Ref<LuaState> lua = New<LuaState>();
    lua_State* L = lua->L();
    lua->SetFieldImp("bound", runner);
    *static_cast<Runner**>(lua_newuserdata(L, sizeof(Runner*))) = runner.Get();
    luaL_newmetatable(L, handWrittenType);
    lua_pushcfunction(L, HandWrittenIndex);
    lua_setfield(L, -2, "__index");
    lua_setmetatable(L, -2);
    lua_setglobal(L, "plain");
    lua_register(L, "advance", HandWrittenAdvance);

    const auto loop = [&](const std::string& statement) {
        // The globals become locals ahead of the loop, so its body pays for no global look-up, and
        // `held` reads bound.Advance just once. The statement "held(1)" gives the body `local x =
        // held(1)`.
        const auto chunk = lua->CallGlobal<Ref<LuaFunc>>(
            "loadstring", ValueList{fmt::format("local bound, plain, advance, held = bound, plain, advance, "
                                                "bound.Advance for i = 1, {} do local x = {} end",
                                                repeats, statement)});
        return [chunk] { chunk->Call({}).value(); };
    };
    figure.against = "a hand-written binding";
    ReportMedianRatio(state, std::move(figure), InTurnsOnThisThread(state, repeats, loop(measured), loop(baseline)));
}

void HeldMethodCall(benchmark::State& state) {
    Compare(state, {.what = "calling a held method", .limit = 1.25}, "held(1)", "advance(plain, 1)");
}
QX_BENCHMARK(HeldMethodCall);

void FieldRead(benchmark::State& state) {
    Compare(state, {.what = "reading a field", .limit = 1.25}, "bound.distance", "plain.distance");
}
QX_BENCHMARK(FieldRead);

void MethodCallWithLookUp(benchmark::State& state) {
    // The method is looked up on every pass here, while its baseline calls a local function.
    Compare(state, {.what = "`obj.Method(x)`, with its look-up", .limit = 3}, "bound.Advance(1)", "advance(plain, 1)");
}
QX_BENCHMARK(MethodCallWithLookUp);

}
}
