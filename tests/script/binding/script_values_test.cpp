#include "script/binding/delegate_generator.h"
#include "script/binding/state/lua_state_recover.h"
#include "script/binding/values/lua_string_cache.h"
#include "script/binding/values/lua_thread.h"
#include "script/binding/values/lua_trans_helper.h"
#include "script/binding/values/vector_tables.h"
#include "script/dynamic/bridge_subjects.h"
#include "script/dynamic/script_fixture.h"

namespace qx {
namespace {

using namespace std::string_literals;
using LuaWrap::LuaTable;

std::string Joined(const CallResults& results) {
    if (!results)
        return "none";
    std::string text;
    for (const Value& value : *results)
        text += value.ToString() + ";";
    return text;
}

class ScriptValues : public Testing::BridgeTest {
protected:
    void TearDown() override { EXPECT_EQ(state->L() ? lua_gettop(L) : 0, 0); }

    template <class T>
    Ref<T> HandleOf(const std::string& expression) const {
        EXPECT_EQ(Eval("result = " + expression), "");
        return TryCast<T>(state->GetFieldImp("result"));
    }

    bool HoldsTable(int refid) const {
        const LuaStateRecover recover(L);
        lua_rawgeti(L, LUA_REGISTRYINDEX, refid);
        return lua_istable(L, -1);
    }

    bool IsCached(const std::string& text) const {
        const LuaStateRecover recover(L);
        TableAccess::PushRegistryTable(L, LuaStringCache::LuaRefEntry);
        lua_rawgeti(L, -1, 2);
        lua_getfield(L, -1, text.c_str());
        return lua_isnumber(L, -1);
    }

    void Visit(const std::string& text, int times = 1) const {
        for (int i = 0; i < times; ++i) {
            LuaTransHelper::PushString(L, text);
            ASSERT_EQ(Lua::TextAt(L, -1), text);
            lua_pop(L, 1);
        }
    }
};

using ScriptValuesThreads = ScriptValues;

TEST_F(ScriptValues, HostValuesCrossByTheirKind) {
    Eval("function describe(v) return type(v), type(v) == 'string' and #v or type(v) == 'number' and v or '' end");
    const std::pair<Value, const char*> cases[] = {
        {nullptr, "nil;;"},
        {true, "boolean;;"},
        {uint8_t{7}, "number;7;"},
        {Decimal(1.5), "number;1.5;"},
        {"a\0b"s, "string;1;"},
        {ToBytes("a\0b"s), "string;3;"},
        {static_cast<void*>(L), "userdata;;"},
        {Bridge::Side::Home, "userdata;;"},
        {state, "thread;;"},
    };
    for (const auto& [value, description] : cases)
        EXPECT_EQ(Joined(state->CallGlobal("describe", ValueList{value})), description);
}

TEST_F(ScriptValues, CallsGiveAllResultsOrLogTheError) {
    Eval("a = {b = {name = 'b', f = function(...) return select('#', ...) end, none = function() end}} "
         "function a.b:greet(x) return self.name .. x end function many() return unpack({}, 1, 5000) end");
    EXPECT_EQ(state->CallGlobal<int>("a.b.f", std::vector<Value>(5000, 1)), 5000);
    const CallResults many = state->CallGlobal("many");
    if (!many)
        FAIL() << "no results";
    EXPECT_EQ(many->size(), 5000u);
    EXPECT_EQ(Joined(state->CallGlobal("a.b.none")), "");
    EXPECT_EQ(state->CallGlobalSelf<std::string>("a.b", "greet", ValueList{2}), "b2");
    EXPECT_THROW(state->CallGlobal("a.b.f", std::vector<Value>(100000)), InvalidOperationException);

    Eval("function dump(text) return 'dumped: ' .. text end");
    EXPECT_FALSE(HandleOf<LuaFunc>("function() error('boom', 0) end")->Call({}));
    EXPECT_FALSE(state->CallGlobal("missing.f"));
    EXPECT_THAT(console.Errors(), testing::ElementsAre(testing::HasSubstr("dumped: boom"), testing::HasSubstr("nil")));

    EXPECT_FALSE(New<LuaFunc>(L, LUA_GLOBALSINDEX)->Call({}));
    EXPECT_EQ(console.Count("luafunc : null ref"), 1);
}

TEST_F(ScriptValues, DottedPathsWalkAndBuildTables) {
    Eval("a = {b = 7} five = 5");
    for (const auto& [path, value] : {std::pair<const char*, Value>{"a.b", 7.0},
                                      {"a..b", 7.0},
                                      {"none.b", nullptr},
                                      {"five.b", 5.0},
                                      {"..", nullptr},
                                      {"", nullptr}})
        EXPECT_EQ(state->GetFieldImp(path), value) << path;
    EXPECT_TRUE(state->SetFieldImp("x.y.z", 3));
    EXPECT_FALSE(state->SetFieldImp("five.y.z", 3));
    EXPECT_TRUE(state->SetFieldImp(1, "one"));
    EXPECT_EQ(Eval("return x.y.z, five, _G[1]"), "3, 5, one");
}

TEST_F(ScriptValues, TablesApplyOrSkipMetamethodsAndRaiseTheirErrors) {
    const auto table = HandleOf<LuaTable>(
        "setmetatable({}, {__index = function(_, k) return k == 'bad' and error('no') or 'meta' end})");
    const auto raw = ConvertHandle<LuaRawTable>(table);
    EXPECT_EQ(table->GetFieldImp("x"), Value("meta"));
    EXPECT_TRUE(raw->GetFieldImp("x").IsNull());
    EXPECT_THROW(table->GetFieldImp("bad"), InvalidOperationException);
    EXPECT_THROW(raw->SetFieldImp(NAN, 1), InvalidOperationException);

    const auto view = ConvertHandle<LuaOnStackRawTable>(table);
    EXPECT_TRUE(view->SetFieldImp("x", 4));
    EXPECT_EQ(table->GetFieldImp("x"), Value(4.0));
    lua_pop(L, 1);
    EXPECT_FALSE(view->SetFieldImp("x", 5));
    raw->Dispose();
    EXPECT_TRUE(table->GetFieldImp("x").IsNull());
    EXPECT_EQ(console.Count("luatable raw on stack: not a table."), 1);
    EXPECT_EQ(console.Count("luatable: null ref"), 1);
}

TEST_F(ScriptValues, EnumerationSurvivesKeysWithoutAHostForm) {
    const auto table = HandleOf<LuaTable>("{10, 20, x = 1, ['a\\0b'] = 2, ['\\255'] = 3, [newproxy()] = 4, [{}] = 5}");
    const auto fields = table->FieldsProvider();
    EXPECT_EQ(fields->ArrLength(), 2);
    EXPECT_THAT(fields->Values().Items(), testing::UnorderedElementsAre(10.0, 20.0, 1.0, 2.0, 3.0, 4.0, 5.0));
    table->PushOnto(L);
    LuaTableHelper::ClearTable(L, -1);
    lua_pop(L, 1);
    EXPECT_EQ(fields->Count(), 0);
}

TEST_F(ScriptValues, ThreadsYieldFinishAndRestart) {
    const auto thread = New<LuaThread>(
        HandleOf<LuaFunc>("function(a) local b = coroutine.yield(a, 1) return assert(b, 'no answer') end"));
    EXPECT_EQ(Joined(thread->Resume(ValueList{"a"})), "a;1;");
    EXPECT_TRUE(thread->IsRunning());
    EXPECT_EQ(Joined(thread->Resume(ValueList{"b"})), "b;no answer;");
    EXPECT_EQ(Joined(thread->Resume()), "none");
    EXPECT_EQ(Joined(thread->Restart(ValueList{"c"})), "c;1;");
    EXPECT_EQ(Joined(thread->Restart()), "none");
    EXPECT_EQ(Joined(thread->Restart()), "none");
    EXPECT_THAT(console.Errors(), testing::ElementsAre(testing::HasSubstr("no answer"), testing::HasSubstr("dead")));
}

TEST_F(ScriptValues, RunningAndDeadCoroutinesRefuseToResume) {
    state->SetFieldImp("resume", Action<Ref<LuaOnStackThread>>([](const auto& co) { EXPECT_FALSE(co->Resume()); }));
    EXPECT_EQ(Eval("local co = coroutine.create(function() resume(coroutine.running()) return 1 end) "
                   "local ok, one = coroutine.resume(co) resume(co) return ok, one"),
              "true, 1");
    EXPECT_EQ(console.Count("cannot resume"), 2);
}

TEST_F(ScriptValues, AFunctionFromASuspendedOrCollectedCoroutineStillRuns) {
    Ref<LuaFunc> kept;
    state->SetFieldImp("keep", Action<Ref<LuaFunc>>([&](const auto& function) { kept = function; }));
    Eval("co = coroutine.wrap(function() keep(function() return 1 end) return coroutine.yield() end) co()");
    EXPECT_EQ(Joined(kept->Call({})), "1;");
    EXPECT_EQ(Eval("local last = co('x') co = nil collectgarbage() return last"), "x");
    EXPECT_EQ(Joined(kept->Call({})), "1;");
}

TEST_F(ScriptValuesThreads, SlotsAreFreedOnlyOnTheStatesThread) {
    auto table = New<LuaTable>(L);
    const auto other = New<LuaTable>(L);
    const int slot = table->Refid();
    std::thread([&] {
        EXPECT_THROW(table->GetFieldImp("x"), InvalidOperationException);
        table = nullptr;
    }).join();
    EXPECT_TRUE(HoldsTable(slot));

    const int relinquished = other->Refid();
    other->Refid(0);
    EXPECT_FALSE(HoldsTable(slot));
    EXPECT_TRUE(HoldsTable(relinquished));
}

TEST_F(ScriptValuesThreads, AStateClosesOnItsOwnThreadAndHandlesOutliveIt) {
    const auto function = HandleOf<LuaFunc>("function() end");
    EXPECT_THROW(New<LuaState>()->SetFieldImp("stranger", function), InvalidOperationException);
    New<LuaState>(L)->Dispose();
    std::thread([&] { state->Dispose(); }).join();
    EXPECT_TRUE(function->Call({}));
    New<LuaState>();
    EXPECT_FALSE(function->Call({}));
    EXPECT_EQ(console.Count("luafunc : null state."), 1);
}

TEST_F(ScriptValues, AScriptCannotCloseTheStateUnderItself) {
    state->SetFieldImp("close", Action<>([this] { state->Dispose(); }));
    EXPECT_EQ(Eval("close() return 'alive'"), "alive");
    state->Dispose();
    EXPECT_EQ(state->L(), nullptr);
}

TEST_F(ScriptValues, TheGuardWarnsOfALowerStack) {
    Eval("function dumpw(text) warned = text end");
    lua_pushnil(L);
    LuaStateRecover recover(L);
    lua_pop(L, 1);
    recover.Dispose();
    EXPECT_EQ(Eval("return warned"), "lua stack top is lower than the prev top, there may be some mistake!");
}

TEST_F(ScriptValues, TheStringCacheEvictsTheLeastVisited) {
    Visit("permanent", LuaStringCache::InternVisitCount);
    Visit("twice", 2);
    Visit(std::string(101, 'x'));
    Visit(std::string(100, 'x'));
    EXPECT_FALSE(IsCached(std::string(101, 'x')));
    EXPECT_TRUE(IsCached(std::string(100, 'x')));
    for (size_t i = 0; i < LuaStringCache::CacheMaxCount; ++i)
        Visit(std::to_string(i));
    EXPECT_FALSE(IsCached("0"));
    for (const char* kept : {"permanent", "twice", "9999"})
        EXPECT_TRUE(IsCached(kept)) << kept;
    Visit("0");
}

TEST_F(ScriptValues, ATextWithAZeroDoesNotShadowItsPrefix) {
    Eval("long, short, bad = 'a\\0b', 'a', '\\255'");
    EXPECT_EQ(state->GetFieldImp("long"), Value("a\0b"s));
    EXPECT_EQ(state->GetFieldImp("short"), Value("a"));
    EXPECT_EQ(state->GetFieldImp("bad"), Value("\uFFFD"));
}

TEST_F(ScriptValues, DelegatesOfOneFunctionAreEqualAndConvertItsResult) {
    using Formula = Delegate<int(int)>;
    const auto make = [this] { return QrvLuaDelegateGenerator::CreateDelegate<Formula>(HandleOf<LuaFunc>("f")); };
    Eval("function f(x) if x > 0 then return x + 0.6 end end");
    EXPECT_EQ(make()(1), 2);
    EXPECT_EQ(make()(0), 0);
    EXPECT_EQ(make(), make());

    using TooWide = Action<int, int, int, int, int, int, int, int, int, int>;
    EXPECT_FALSE(QrvLuaDelegateGenerator::CreateDelegate<TooWide>(HandleOf<LuaFunc>("f")));
    EXPECT_FALSE(QrvLuaDelegateGenerator::CreateDelegate(TypeOf<int>(), HandleOf<LuaFunc>("f")));
}

TEST_F(ScriptValues, VectorsAreTablesWithTheScriptsMetatable) {
    Eval("Vector3Lua = {} QuaternionLua = 5 loose = {x = 1, y = '2'}");
    Vector3Extension::PushToLua({1.5f, -2, 0.1f}, L);
    EXPECT_EQ(Vector3Extension::PopFromLua(L, -1).z, 0.1f);
    EXPECT_EQ(QuaternionExtension::PopFromLua(L, 1).w, 0);
    lua_setglobal(L, "v");
    QuaternionExtension::PushToLua({0, 0, 0, 1}, L);
    lua_setglobal(L, "q");
    EXPECT_EQ(Eval("return v.x, v.y, getmetatable(v) == Vector3Lua, q.w, getmetatable(q)"), "1.5, -2, true, 1, nil");

    lua_getglobal(L, "loose");
    EXPECT_EQ(Vector2Extension::PopFromLua(L, -1), Engine::Vector2(1, 2));
    lua_pushnumber(L, 3);
    EXPECT_THROW(Vector2Extension::PopFromLua(L, -1), InvalidOperationException);
    lua_pop(L, 2);
}

TEST_F(ScriptValues, TheStandardLibraryRefusesWhatCouldCorruptMemory) {
    Eval("binary = string.dump(function() end) "
         "function pieces(...) local list = {...} return function() return table.remove(list, 1) end end");
    Expect({
        {"return loadstring(binary)", "nil, attempt to load a binary chunk"},
        {"return load(pieces(binary))", "nil, attempt to load a binary chunk"},
        {"return load(pieces('return ', 4, '2'))(), loadstring('return ...')(1)", "42, 1"},
        {"return load(function() error('reader', 0) end)", "nil, reader"},
        {"return (pcall(debug.setmetatable, newproxy(), getmetatable(io.stdout)))", "false"},
        {"return debug.setmetatable({}, {})", "true"},
    });
}

}
}
