/*
 * One process-wide event bus is raised and answered from three sides: scripts through `luaevt`,
 * C++ through TrigClrEvent, and a plug-in through a table of callbacks. The plug-in's side moves
 * values in two steps: GetParam loads one entry of a numbered parameter list into a single
 * exchange slot, and SetParam stores the slot into a list. Within a handler, list 0 holds the
 * arguments and list 1 the answers. The bus belongs to one Lua state at a time and must answer
 * with empty results once that state is closed.
 */
#include "platform/engine/frame/application.h"
#include "script/dynamic/events/event_callbacks.h"
#include "script/dynamic/events/lua_event.h"
#include "script/dynamic/script_fixture.h"

namespace qx {
namespace {

using testing::ElementsAre;

EventBus& Bus() {
    return LuaExt::LuaEvent::Bus();
}

/// Its runnables are pointers to functions.
struct RecordingPlugin final : EventPlugin::Library {
    // Throws before it records anything, so a failed start leaves the earlier path and callbacks
    // in place.
    void luaevent_init(const std::string& libraryPath, const EventPlugin::Callbacks& given) override {
        if (fails)
            throw InvalidOperationException("no plug-in");
        paths.push_back(libraryPath);
        callbacks = given;
    }
    void luaevent_calljava(const std::string&, void* runnable) override {
        (*static_cast<std::function<void()>*>(runnable))();
    }
    // Only counts, because the runnables are locals of the tests and not this object's to free.
    void luaevent_releasejava(void*) override { ++releases; }

    bool fails = false;
    std::vector<std::string> paths;
    EventPlugin::Callbacks callbacks{};
    int releases = 0;
};

class LuaEvents : public Testing::BridgeTest {
protected:
    // The plug-in must be installed before Init, which hands it the callbacks. Init gets a
    // coroutine that is collected right away, so the bus must not depend on that thread. A
    // `noting` handler logs its tag and arguments and returns the tag and the argument count.
    LuaEvents() {
        EventPlugin::Install(plugin);
        Expect(
            {{"clr.LuaExt.LuaEvent.Init(coroutine.create(function() end))  collectgarbage()  log = '' "
              "function noting(tag) "
              "  return function(...) log = log .. tag .. table.concat({...}) .. ' ' return tag, select('#', ...) end "
              "end return luaevt",
              "table"}});
    }

    const std::shared_ptr<RecordingPlugin> plugin = std::make_shared<RecordingPlugin>();
    // Refers to the plug-in's member, so it must be declared after `plugin`, and it sees the
    // callbacks of later starts too.
    const EventPlugin::Callbacks& host = plugin->callbacks;
};
using LuaEventsThreads = LuaEvents;

// Handlers get the event's name first, so raising E with 7 logs "aE7" and counts 2 arguments. The
// handler `error` fails between the other two without stopping them. Numbers are not reused after
// `luaevt.unreg` with a number: with 1 gone from three handlers, the next is 4. Only a reset
// starts again at 1.
TEST_F(LuaEvents, CallsEveryHandlerAndAnswersWithTheLast) {
    Expect({
        {"return luaevt.trig('E'), luaevt.trig(), luaevt.unreg('E', 1)", "nil, nil"},
        {"return luaevt.reg('E', noting'a'), luaevt.reg('E', error), luaevt.reg('E', noting'c')", "1, 2, 3"},
        {"return luaevt.trig('E', 7)", "c, 2"},
        {"luaevt.unreg('E', 1)  luaevt.trig('E')  return log, luaevt.reg('E', print)", "aE7 cE7 cE , 4"},
        {"luaevt.reg('F', noting'a')  luaevt.reg('F', 'no function')  return luaevt.trig('F')", ""},
        {"luaevt.unreg('E')  return luaevt.trig('E')", ""},
        {"local u = newproxy()  luaevt.reg(u, rawequal)  return luaevt.trig(u, u)", "true"},
        {"return pcall(luaevt.reg, nil, print)", "false, table index is nil"},
        {"luaevt.unreg('F', 0/0)  luaevt.reset()  return luaevt.reg('F', print)", "1"},
    });
    EXPECT_THAT(console.Errors(), testing::SizeIs(2));
    Expect({{"luaevt.reg('loop', luaevt.trig)  return luaevt.trig('loop')", ""}});
}

TEST_F(LuaEvents, AnswersHostCodeWhileAStateHasTheBus) {
    Eval("luaevt.reg('E', noting'12')");
    EXPECT_THAT(Bus().TrigClrEvent("E", std::array<Value, 2>{1, "x"}), ElementsAre("12", 3.0));
    EXPECT_EQ(Bus().TrigClrEvent<int>("E"), 12);
    EXPECT_FALSE(Bus().TrigClrEvent<bool>("unheard"));
    EXPECT_EQ(lua_gettop(L), 0);

    // The keeper of the first installation must not take the second with it.
    Bus().Init(L);
    Eval("collectgarbage()");
    EXPECT_EQ(Bus().TrigClrEvent<int>("E"), 12);

    state->Dispose();
    EXPECT_TRUE(Bus().TrigClrEvent("E").empty());
    EXPECT_EQ(host.func_RegHandler("E", [](const char*) {}), 0);
    EXPECT_EQ(host.func_GetLuaState(), nullptr);
}

// The handler hands the keeper to the host, whose reference outlives the state. Its finalization
// therefore cannot be what tells the bus that the state is closed.
TEST_F(LuaEvents, AClosedStateIsForgottenEvenWhenItsKeeperLivesOn) {
    lua_getfield(L, LUA_REGISTRYINDEX, "___levtgm");
    lua_setglobal(L, "manager");
    Eval("luaevt.reg('keeper', function() return manager end)");
    const std::vector<Value> keeper = Bus().TrigClrEvent("keeper");
    ASSERT_TRUE(keeper.at(0).AsObject());
    state->Dispose();
    EXPECT_EQ(host.func_GetLuaState(), nullptr);
}

// The 21 goes from list 0 through the slot into the new list 2, "inner" replaces it there with 42,
// and that is stored as the second answer. The first is never set, hence "nil, 42". The calls with
// list 9, index -1 and index 2 must leave those answers alone.
TEST_F(LuaEvents, AJavaHandlerReadsParametersRaisesAndAnswersThroughTheSlot) {
    Eval("luaevt.reg('inner', function(_, n) return n * 2 end)");
    std::function<void()> runnable = [&] {
        EXPECT_EQ(host.func_GetParamCount(0), 2);
        const int token = host.func_NewCallToken();
        EXPECT_EQ(token, 2);
        host.func_GetParam(0, 0);
        host.func_SetParam(token, 0);
        host.func_TrigEvent("inner", token);
        host.func_GetParam(token, 0);
        EXPECT_EQ(host.func_GetValNum(), 42);
        host.func_SetParam(1, 1);

        host.func_GetParam(0, 1);
        // A null buffer asks how much room to allocate. The 13 is more than the three characters
        // need, so the text ends at its terminator.
        std::string buffer(host.func_GetValStrTo(nullptr), '?');
        EXPECT_EQ(buffer.size(), 13U);
        EXPECT_EQ(host.func_GetValStrTo(buffer.data()), 17);
        EXPECT_STREQ(buffer.c_str(), "abc");

        host.func_SetParam(9, 0);
        host.func_SetParam(1, -1);
        host.func_GetParam(0, 2);
        EXPECT_FALSE(host.func_GetValBool());
    };
    EXPECT_EQ(host.func_RegJavaHandler("Call!", &runnable), 1);
    Expect({{"return luaevt.trig('Call!', 21, 'abc')", "nil, 42"}});

    EXPECT_EQ(plugin->releases, 0);
    Eval("luaevt.unreg('Call!')  collectgarbage()");
    state->Dispose();
    EXPECT_EQ(plugin->releases, 1);
}

TEST_F(LuaEvents, ScriptsReachTheBussHostOperations) {
    Expect({
        {"E = clr.LuaExt.LuaEvent  luaevt.reg('double', function(_, n) return n * 2, 'done' end) "
         "E.SetParamCount(0, 1)  E.SetValNum(21)  E.SetParam(0, 0)  E.TrigEvent('double', 0) "
         "E.GetParam(0, 1)  local second = E.GetValStr()  E.GetParam(0, 0) "
         "return E.NewCallToken(), E.GetParamCount(0), E.GetValNum(), E.ContextExchangeObj, second",
         "0, 2, 42, 42, done"},
        {"E.ContextExchangeObj = 'x'  local text = E.GetValStr()  E.SetValBool(true)  local yes = E.GetValBool() "
         "E.UnsetVal()  return text, yes, E.ContextExchangeObj",
         "x, true, nil"},
        {"E.SetValNum(4)  E.SetGlobal('a.b')  a.b = a.b + 1  E.GetGlobal('a.b')  return E.GetValNum()", "5"},
        {"E.UnregHandler('double', 1)  E.PrepareLuaEventReg(coroutine.create(function() end))  return "
         "luaevt.trig('double', 1)",
         ""},
        {"E.SetParamCount(0, 2e9)  E.SetParam(0, 2e9)  return E.GetParamCount(0)", "2"},
    });
    EXPECT_EQ(console.Count("A parameter list holds at most 65536 values."), 2);
}

TEST_F(LuaEvents, ThePluginRemovesHandlersWithoutGapsAndReachesGlobals) {
    Eval("luaevt.reg('E', noting'a')  luaevt.reg('E', noting'b')");
    EXPECT_EQ(host.func_RegHandler("E", [](const char* name) { Bus().SetValStr(name), Bus().SetParam(1, 0); }), 3);
    host.func_UnregHandler("E", 1);
    // Unlike `luaevt.unreg`, the plug-in's removal closes the gap: of three handlers two remain as
    // 1 and 2, so the next registration gets 3.
    Expect({{"return luaevt.trig('E'), log, luaevt.reg('E', print)", "E, bE , 3"}});
    host.func_UnregHandler("E", 0);
    Expect({{"return luaevt.trig('E')", ""}});

    host.func_SetValNum(4);
    host.func_SetGlobal("a.b");
    Eval("a.b = a.b + 1");
    host.func_GetGlobal("a.b");
    EXPECT_EQ(host.func_GetValNum(), 5);
}

// The library path is built from the package name, which is taken from either configured path;
// "-12.apk" is cut from the second. The first recorded path comes from the fixture's own Init.
TEST_F(LuaEvents, AResetStartsThePluginAgainAndSurvivesItsFailure) {
    Engine::Application::Configure({.persistentDataPath = "/sdcard/com.example/files"});
    Eval("luaevt.reset()");
    Engine::Application::Configure({.dataPath = "/data/app/com.other-12.apk"});
    Eval("luaevt.reset()");
    EXPECT_THAT(plugin->paths, ElementsAre(testing::_, "/data/data/com.example/lib/", "/data/data/com.other/lib/"));

    plugin->fails = true;
    Expect({{"luaevt.reset()  luaevt.reg('E', noting'a')  return luaevt.trig('E')", "a, 1"}});
    EXPECT_EQ(console.Count("no plug-in"), 1);
}

TEST_F(LuaEvents, ABusThatRunsCallRequestsRegistersNothingForThem) {
    EventBus other(CallbacksOf<Bus>(), EventBus::CallRequests::Run);
    int calls = 0;
    std::function<void()> runnable = [&] { ++calls; };
    EXPECT_EQ(other.RegJavaHandler("Call!", &runnable), 0);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(plugin->releases, 1);
}

TEST_F(LuaEventsThreads, RaisesOfOtherThreadsWaitForTheScripts) {
    Eval("luaevt.reg('E', noting'')");
    const auto raise = [&] {
        for (const int number : {1, 2})
            EXPECT_TRUE(Bus().TrigClrEvent("E", std::array<Value, 1>{number}).empty());
        EXPECT_EQ(host.func_RegHandler("E", [](const char*) {}), 0);
    };
    std::thread other(raise);
    EXPECT_EQ(Bus().TrigClrEvent<std::string>("E"), "");
    // Both raises are certainly queued only after this join. `delayed` then runs them in order,
    // and a second call finds nothing left.
    other.join();
    Expect({{"return log", "E "}, {"luaevt.delayed()  luaevt.delayed()  return log", "E E1 E2 "}});

    std::thread(raise).join();
    // The reset discards the queue. A handler is registered again so that a raise that survived
    // would show in the log.
    Expect({{"luaevt.reset()  luaevt.reg('E', noting'')  luaevt.delayed()  return log", "E E1 E2 "}});
}

}
}
