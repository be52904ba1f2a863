#include "app/events/lua_event.h"

#include "foundation/logging/glog.h"
#include "support/uiworld_scripts.h"

namespace qx::VesperExt {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using Testing::RunUi;

TEST(UiEvents, ScriptsPassHostObjectsUnchangedAlsoFromCoroutines) {
    RunUi(R"(
        local object, point = CS.Engine.SceneObject "ball", CS.Engine.Vector3.one
        same(luaevt.reg("E", function() return "first" end), 1)
        luaevt.reg("E", function(name, a, b) return b, a, name end)
        local b, a, name = coroutine.wrap(function() return luaevt.trig("E", object, point) end)()
        assert(rawequal(a, object) and rawequal(b, point)) same(name, "E")
        luaevt.reg("E", "no function")
        same(select("#", luaevt.trig "E"), 0)
    )");
}

TEST(UiEvents, TheHostGetsTheLastAnswer) {
    EXPECT_TRUE(LuaEvent::TrigClrEvent("early").IsEmpty());
    RunUi(R"(luaevt.reg("E", function(_, text, number) return text .. number, CS.Engine.Vector3.one end))");
    EXPECT_THAT(LuaEvent::TrigClrEvent("E", {"x", 1}).Items(), ElementsAre(Value("x1"), Value()));
    EXPECT_EQ(LuaEvent::TrigClrEvent<std::string>("E", {"y", 2}), "y2");
    EXPECT_FALSE(LuaEvent::TrigClrEvent<bool>("unheard"));
}

TEST(UiEvents, AFailedHandlerIsLoggedWithItsTracebackAndTheNextRuns) {
    GLog::SetProperties(true, true, true, true, true, false, false);
    RunUi(R"(local function deep() error "broken" end
             luaevt.reg("E", function() deep() end) luaevt.reg("E", function() return true end))");
    const Testing::ConsoleCapture console;
    EXPECT_TRUE(LuaEvent::TrigClrEvent<bool>("E"));
    EXPECT_THAT(console.Errors(), ElementsAre(AllOf(HasSubstr("broken"), HasSubstr("in function 'deep'"))));
}

class DoublingPlugin final : public EventPlugin::Library {
public:
    void luaevent_init(const std::string&, const EventPlugin::Callbacks& given) override { callbacks = given; }
    void luaevent_calljava(const std::string& name, void*) override {
        log += name + " ";
        callbacks.func_GetParam(0, 0);
        callbacks.func_SetValNum(callbacks.func_GetValNum() * 2);
        callbacks.func_SetParam(1, 0);
    }
    void luaevent_releasejava(void*) override { log += "released "; }

    EventPlugin::Callbacks callbacks{};
    std::string log;
};

TEST(UiEvents, JavaHandlersAnswerScriptsAndCallRequestsRunAtOnce) {
    const auto plugin = std::make_shared<DoublingPlugin>();
    EventPlugin::Install(plugin);
    Testing::UiEnv();
    EXPECT_EQ(plugin->callbacks.func_RegJavaHandler("Call!", plugin.get()), 0);
    EXPECT_EQ(plugin->callbacks.func_RegJavaHandler("E", plugin.get()), 1);
    RunUi("same(luaevt.trig('E', 21), 42) same(luaevt.trig('E', CS.Engine.Vector3.one), 0) luaevt.reset() "
          "collectgarbage()");
    EXPECT_EQ(plugin->log, "Call! released E E released ");
}

TEST(UiEventsThreads, RaisesOfOtherThreadsWaitForTheScripts) {
    RunUi("seen = '' luaevt.reg('E', function(_, text) seen = seen .. text return text end)");
    std::jthread([] {
        for (const char* text : {"a", "b"})
            EXPECT_TRUE(LuaEvent::TrigClrEvent("E", {text}).IsEmpty());
    }).join();
    RunUi("same(seen, '') luaevt.delayed() same(seen, 'ab')");
}

}
}
