#include "app/binding/fixtures.h"
#include "foundation/logging/glog.h"
#include "platform/android/java.h"
#include "platform/engine/frame/application.h"
#include "platform/lua/lua_api.h"
#include "support/uiworld_scripts.h"

namespace qx::Vesper {
namespace {

using testing::AllOf;
using testing::HasSubstr;
using testing::Not;
using Testing::RunUi;
using testing::ThrowsMessage;
using Testing::UiEnv;

TEST(UiEnvironment, ScriptErrorsCarryTheirTracebackIntoTheLog) {
    const List<std::string> reported;
    Android::Java::Register(
        New<Android::JavaObject>("com.ombrel.noxel.agent.GameAgent")->Define("printLog", 1, [reported](auto args) {
            reported.Add(args[0].AsString());
            return Value();
        }));
    EXPECT_THAT([] { RunUi("local function deep() error '{0} {' end coroutine.wrap(function() deep() end)()"); },
                ThrowsMessage<LuaException>(AllOf(HasSubstr("test:1: {0} {"), HasSubstr("in function 'deep'"))));
    EXPECT_THAT(reported.Items(), testing::ElementsAre(AllOf(HasSubstr("{0} {"), HasSubstr("in function 'deep'"))));
    for (const char* chunk : {"not lua", "error()", "error {}", "local function f() return 1 + f() end f()"})
        EXPECT_THROW(RunUi(chunk), LuaException) << chunk;
    EXPECT_THAT([] { RunUi("error(setmetatable({}, {__tostring = function() return 'told' end}))"); },
                ThrowsMessage<LuaException>(HasSubstr("told")));
    EXPECT_EQ(lua_gettop(UiEnv()->L()), Testing::restingHeight);
}

TEST(UiEnvironment, AHostErrorCrossesAScriptAndComesBackAsItself) {
    for (const char* chunk : {
             "CS.Probe.Plain.Fail()",
             "coroutine.wrap(function() CS.Probe.Plain.Fail() end)()",
             "local _, text = pcall(CS.Probe.Plain.Fail) assert(text:find 'no such athlete') error(text)",
             "CS.Probe.Plain.Apply(function() CS.Probe.Plain.Fail() end, 1, 2)",
         }) {
        try {
            RunUi(chunk);
            ADD_FAILURE() << chunk;
        } catch (const KeyNotFoundException& error) {
            EXPECT_EQ(error.Message(), "no such athlete");
            EXPECT_THAT(FullText(error), HasSubstr("test:1: in main chunk"));
        }
    }
    EXPECT_THROW(RunUi("error(...)", {New<ExceptionObject>(std::make_exception_ptr(FormatException()))}),
                 FormatException);
    EXPECT_THROW(RunUi("error('while loading: ' .. select(2, pcall(CS.Probe.Plain.Fail)))"), LuaException);
    EXPECT_EQ(lua_gettop(UiEnv()->L()), Testing::restingHeight);
}

TEST(UiEnvironment, LogFunctionsJoinTheirArgumentsAndFollowTheSwitches) {
    GLog::SetProperties(true, true, false, true, true, false, false);
    const Testing::ConsoleCapture console;
    RunUi(R"(print(1, nil, "x") GLogWarning "muted" GLogError "bad"
             fails("refused", print, setmetatable({}, {__tostring = function() error "refused" end})))");
    EXPECT_EQ(console.Count("LUA: 1\tnil\tx"), 1);
    EXPECT_EQ(console.Count("muted"), 0);
    EXPECT_THAT(console.Errors(), testing::ElementsAre(HasSubstr("LUA: bad")));
}

TEST(UiEnvironment, ModulesComeFromBuiltInsAndCustomLoaders) {
    UiEnv()->AddLoader([](const std::string& name) -> std::optional<std::string> {
        if (name == "failing")
            throw IOException("unreadable");
        return name == "custom" ? "return 5" : name == "broken" ? std::optional<std::string>("?") : std::nullopt;
    });
    RunUi(R"(
        assert(require "socket.core".tcp and require "socket".gettime) same(require "custom", 5)
        fails("error loading module broken from CustomLoader, ", require, "broken")
        fails("unreadable", require, "failing")
        fails("\n\tno such builtin lib 'none'\n\tno such file 'none' in CustomLoaders!", require, "none")
        local page = template.compile '<% for i = 1, count do %>"<%= i %>"\n<% end %>!'
        same(template.execute(page, {count = 2}), '"1"\n"2"\n!')
    )");
}

TEST(UiEnvironment, ScriptsCannotForgeCodeOrUserdata) {
    Testing::PlaceScript("precompiled", "\x1bLua");
    UiEnv()->AddLoader([](const std::string& name) -> std::optional<std::string> {
        return name == "forged" ? std::optional<std::string>("\x1bLua") : std::nullopt;
    });
    RunUi(R"(
        local env = ...
        local binary = string.dump(function() end)
        same(select(2, loadstring(binary)), "attempt to load a binary chunk")
        same(load(coroutine.wrap(function() coroutine.yield(binary) end)), nil)
        same(loadstring "return 5"(), 5)
        fails("attempt to load a binary chunk", env.DoString, env, binary)
        fails("attempt to load a binary chunk", require, "precompiled")
        fails("attempt to load a binary chunk", require, "forged")
        same(env:DoString("return 6")[0], 6)
        fails("cannot be replaced", debug.setmetatable, CS.Probe.Plain(), getmetatable(io.stdout))
        fails("cannot be read", debug.getfenv, CS.Probe.Plain())
        fails("the registry belongs to the host", debug.getregistry)
    )",
          {UiEnv()});
    EXPECT_THROW(UiEnv()->DoString("\x1bLua"), LuaException);
}

TEST(UiEnvironment, OsExitQuitsAsTheApplicationDoes) {
    RunUi("os.exit(7)");
    EXPECT_EQ(Engine::Application::RequestedExitStatus(), 7);
}

TEST(UiEnvironment, APatternCannotOverrunTheStack) {
    RunUi(R"(
        local text, pattern = ("a"):rep(300000), ("a?"):rep(300000)
        for _, name in ipairs {"find", "match", "gmatch", "gfind"} do
            fails("pattern too complex", string[name], text, pattern)
            assert(string[name](text, ("a?"):rep(5000)))
        end
        fails("pattern too complex", string.gsub, text, pattern, "", 1)
        same(pattern:find(pattern, 1, true), 1)
    )");
}

TEST(UiEnvironment, AFinaliserThatRaisesDuringAHostCallFromACoroutineStaysInIt) {
    const Testing::ConsoleCapture console;
    RunUi(R"(
        collectgarbage("setpause", 10)
        local plain, caught = CS.Probe.Plain(), 0
        plain:Scored("+", function(points) return {tostring(points)} end)
        for round = 1, 20 do
            local ok, problem = coroutine.resume(coroutine.create(function()
                for i = 1, 2000 do
                    getmetatable(newproxy(true)).__gc = function() error("bomb") end
                    plain:Score(i)
                end
            end))
            caught = caught + (ok and 0 or 1)
            -- Raised on the coroutine, the error carries its traceback and not that of the main chunk.
            assert(ok or problem:find("bomb", 1, true) and not problem:find("main chunk", 1, true), problem)
            repeat until pcall(collectgarbage)
        end
        assert(caught > 0)
        collectgarbage("setpause", 200)
    )");
    for (const std::string& error : console.Errors())
        EXPECT_THAT(error, Not(HasSubstr("in main chunk")));
    EXPECT_EQ(RunUi("return select(2, pcall(error, 'still', 0))"), Value("still"));
}

TEST(UiEnvironment, DisposalWaitsForDelegatesAndLeavesHandlesHarmless) {
    const Ref<LuaEnv> env = New<LuaEnv>();
    const Ref<LuaTable> table = env->NewTable();
    env->DoString("function f() end");
    env->GcPause(150);
    EXPECT_EQ(env->GcPause(), 150);
    EXPECT_THROW(UiEnv()->Global()->Set("foreign", table), InvalidOperationException);

    auto callback = env->Global()->Get<Action<>>("f");
    EXPECT_THROW(env->Dispose(), InvalidOperationException);
    callback = nullptr;
    env->Global()->Set("dispose", Action<>([disposing = env.Get()] { disposing->Dispose(); }));
    EXPECT_THROW(env->DoString("dispose()"), InvalidOperationException);
    env->Dispose();
    env->Dispose();
    EXPECT_THAT([&] { table->Length(); }, ThrowsMessage<InvalidOperationException>("this lua env had disposed!"));
    table->Dispose();
}

}
}
