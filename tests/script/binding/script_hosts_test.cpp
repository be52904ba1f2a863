#include "platform/engine/frame/application.h"
#include "script/binding/hosts/vantel_lua.h"
#include "script/binding/neighbour.h"
#include "script/binding/services/connections.h"
#include "script/binding/services/lua_framework.h"
#include "script/binding/userdata/lua_on_stack_user_data.h"
#include "script/binding/userdata/lua_user_data_debug_helper.h"
#include "support/frames.h"

namespace qx {
namespace {

using Engine::EngineObject;
using Engine::SceneObject;
using testing::HasSubstr;
using Testing::RunFrames;

class ScriptHosts : public testing::Test {
protected:
    ScriptHosts() { Eval("trace = '' function note(text) trace = trace .. tostring(text) .. ' ' end dump = tostring"); }

    Value Eval(const std::string& chunk) const {
        const CallResults results = state->CallGlobal<Ref<LuaFunc>>("loadstring", ValueList{chunk})->Call({});
        EXPECT_TRUE(results) << chunk;
        return FirstResult(results);
    }
    Ref<LuaFunc> Function(const std::string& body) const {
        return TryCast<LuaFunc>(Eval("return function() " + body + " end"));
    }
    std::string Trace() const { return state->GetFieldImp("trace").ToString(); }

    /// On a hidden scene object, with a module that notes its calls.
    Ref<QrvVantelLuaBehav> NewComponent(const std::string& module = "noting") const {
        Eval(R"(package.preload.noting = function() return {attach = function(self)
                   note('attach') attached = self
                   function self:awake() note('awake') end
                   function self:onDestroy() note('onDestroy') end
               end} end)");
        const auto owner = New<SceneObject>();
        owner->SetActive(false);
        const auto component = owner->AddComponent<QrvVantelLuaBehav>();
        component->InitLuaPath = module;
        return component;
    }

    const Testing::ConsoleCapture console;
    const Ref<LuaState> state = VantelLua::GlobalLua();
};

using ScriptHostsThreads = ScriptHosts;

int RoutineHostCount() {
    return EngineObject::FindObjectsOfType(TypeOf<Engine::DummyBehav>()).Length();
}

TEST_F(ScriptHostsThreads, TheWorkerHasAStateOfItsOwnForEachRun) {
    Script::TheConnections().initDataProvider = [](lua_State* L) { New<LuaState>(L)->SetFieldImp("bridge", true); };
    for (int run = 0; run < 2; ++run) {
        std::thread([] {
            VantelLuaSimple::Init();
            EXPECT_EQ(luaL_dostring(VantelLuaSimple::GlobalLua()->L(), R"(
                assert(bridge and json and printw and not luaevt and not used)
                used = true
                assert(clr.VantelLua.GlobalLua == nil and clr.VantelLua.StartLuaCoroutine(function() end) == nil))"),
                      0);
            VantelLuaSimple::Dispose();
            VantelLuaSimple::Dispose();
        }).join();
        EXPECT_TRUE(VantelLuaSimple::IsDisposed());
    }
}

TEST_F(ScriptHosts, AScriptRoutineExpandsWhatItYieldsWithTrue) {
    const Engine::Routine routine = VantelLua::EnumLuaCoroutine(Function(R"(
        coroutine.yield('wait')
        coroutine.yield(clr.array{1, 2}, true)
        coroutine.yield(clr.VantelLua.GetEmptyEnumerator(), true)
        coroutine.yield(clr.array{3}.GetEnumerator(), true)
        coroutine.yield(clr.array{4}, 1)
        return 'last')"));
    std::string steps;
    while (routine->MoveNext())
        steps += routine->Current().ToString() + " ";
    EXPECT_EQ(steps, "wait 1 2 3 System.Object[] last ");
}

TEST_F(ScriptHosts, AHiddenHostLastsAsLongAsItsRoutine) {
    lua_register(state->L(), "start", LuaFramework::HostCoroutine);
    Eval("start(function() note(1) coroutine.yield(clr.Engine.WaitForSeconds(1)) note(2) error('late') end)");
    VantelLua::StartCoroutine(Engine::Routine());
    RunFrames(10);
    EXPECT_EQ(Trace(), "1 ");
    EXPECT_EQ(RoutineHostCount(), 1);
    Testing::RunSeconds(1);
    EXPECT_EQ(Trace(), "1 2 ");
    EXPECT_EQ(RoutineHostCount(), 0);
    EXPECT_EQ(console.Count("late"), 1);
}

TEST_F(ScriptHosts, ARoutineEndsWithItsComponent) {
    const auto component = New<SceneObject>()->AddComponent<Bridge::Neighbour>();
    const auto host = New<SceneObject>();
    const auto endless = Function("while true do note('step') coroutine.yield() end");
    VantelLua::StartLuaCoroutineForComponentAndDestroy(host, component, endless);
    VantelLua::StartLuaCoroutineForBehav(component, endless);
    EngineObject::DestroyImmediate(component);
    RunFrames(3);
    EXPECT_EQ(Trace(), "step step ");
    EXPECT_FALSE(host);
}

TEST_F(ScriptHosts, AComponentAttachesWakesAndEnds) {
    const auto component = NewComponent();
    const auto neighbour = component->sceneObject()->AddComponent<Bridge::Neighbour>();
    const auto gone = New<SceneObject>();
    component->AddExVal("a..b", "42");
    component->AddExVal("gone", gone);
    component->AddExVal("me", component);
    EngineObject::DestroyImmediate(gone);
    component->sceneObject()->SetActive(true);

    Eval("local ex = attached.___ex note(ex.a.b) note(ex.gone) note(rawequal(ex.me, attached)) "
         "attached.stamina = attached.stamina + 1 function attached:add(a, b) return a + b end");
    EXPECT_EQ(neighbour->stamina, 81);
    EXPECT_EQ(neighbour->Major(), component);
    EXPECT_EQ(component->CallLuaFunc("add", {1, 2})[0], Value(3.0));
    EXPECT_FALSE(component->CallLuaFunc("absent"));

    EngineObject::DestroyImmediate(component);
    Eval("note(attached.___ex)");
    EXPECT_EQ(Trace(), "attach awake 42 nil true onDestroy nil ");
    EXPECT_FALSE(component->HostingUserData());
    EXPECT_THAT(console.Errors(), testing::IsEmpty());
}

TEST_F(ScriptHosts, AComponentThatNeverWokeEndsAtTheNextSweep) {
    const auto component = NewComponent();
    state->SetFieldImp("handed", component);
    EXPECT_EQ(Eval("return rawequal(handed, attached)"), Value(true));
    EngineObject::DestroyImmediate(component->sceneObject());
    RunFrames(3);
    EXPECT_EQ(Trace(), "attach ");
    NewComponent("")->BindLua();
    EXPECT_EQ(Trace(), "attach onDestroy ");
    EXPECT_THAT(console.Errors(), testing::IsEmpty());
}

TEST_F(ScriptHosts, AnOnDestroyThatCannotBeCalledStillReleasesTheUserdata) {
    const auto component = NewComponent();
    component->sceneObject()->SetActive(true);
    Eval("attached.onDestroy = 5");
    EngineObject::DestroyImmediate(component);
    EXPECT_FALSE(component->HostingUserData());
}

TEST_F(ScriptHosts, AFailingModuleStillBinds) {
    Eval("package.preload.number = function() return 5 end "
         "package.preload.angry = function() return {attach = function() error('attach failed') end} end");
    for (const char* module : {"number", "absent", "angry"}) {
        const auto component = NewComponent(module);
        component->BindLua();
        EXPECT_TRUE(component->HostingUserData()) << module;
    }
    EXPECT_THAT(
        console.Errors(),
        testing::ElementsAre(HasSubstr("Failed to init script by require number. (Not a table.) Now Init it by file."),
                             HasSubstr("\nFailed to init script by require absent. Now Init it by file."),
                             HasSubstr("attach failed")));
    EXPECT_EQ(console.Count("Init it by file. - Disabled"), 2);
}

TEST_F(ScriptHosts, ExtraValuesAreParsedRemovedAndRenamed) {
    const auto component = NewComponent();
    for (const auto& [key, value] : {std::pair<const char*, Value>{"a", "007"},
                                     {"b", 2.0},
                                     {"c", "True"},
                                     {"d", "1.5"},
                                     {"e", "abc"},
                                     {"f", "3"},
                                     {"", 1},
                                     {"empty", ""},
                                     {"null", nullptr}})
        component->AddExVal(key, value);
    EXPECT_THAT(component->ExFieldTypes.Items(), testing::ElementsAre(1, 1, 0, 2, 3, 1));

    EXPECT_EQ(component->DeleteExKey("b"), 1);
    EXPECT_EQ(component->DeleteExKey("b"), -1);
    component->ChangeExKey(4, "c");
    component->AddExValStr("e", "");
    std::map<std::string, Value> values;
    for (const auto& entry : component->ExpandExVal())
        values.insert(entry);
    EXPECT_EQ(values, (std::map<std::string, Value>{{"a", 7}, {"c", 3}, {"d", 1.5}, {"e", ""}}));

    component->ExFieldIndices[0] = 99;
    for (const int index : {-1, 0, 99})
        EXPECT_TRUE(component->ParseExVal(index).IsNull());
}

TEST_F(ScriptHosts, ScriptsReachTheParseRuleThroughTheComponentsType) {
    EXPECT_EQ(Eval("local value, code = clr.QrvVantelLuaBehav.ParseExVal('007') return value .. ':' .. code"), "7:1");
}

TEST_F(ScriptHosts, TheDumpNamesThePathToEachUserdata) {
    // The cache is the process's, which earlier tests' states still use.
    Testing::InOwnProcess([&] {
        // The cache is the process's: what earlier tests destroyed is taken out first.
        LuaOnStackUserData::ShrinkUdCache();
        state->SetFieldImp("squad.captain", New<SceneObject>("Ada"));
        Eval("squad.captain.boots = clr.wrap(9) squad[clr.wrap('key')] = 1 "
             "local hidden = clr.wrap(true) function squad.f() return hidden end");
        LuaUserDataDebugHelper::UserdataDump();
        const std::string dump = Testing::ReadFile(Engine::Application::persistentDataPath() + "/log/UserdataDump.txt");
        EXPECT_TRUE(dump.starts_with("Lua Memory: "));
        for (const char* line : {"squad.captain.boots:[9@System.Double]\n", "squad.[key:key@System.String]\n",
                                 "squad.f:<func>.<u1:hidden>:[True@System.Boolean]\n", "{ref}___thdreg:["})
            EXPECT_THAT(dump, HasSubstr(line));
        EXPECT_EQ(LuaUserDataDebugHelper::CachedObjectCnt(), 2);
    });
}

}
}
