/*
 * Checks the clr global: finding types by name, converting values, building and walking
 * collections, and taking odd arguments. The fixture's tests compare what Lua chunks return as
 * text; the chunks of one test share a state, so globals such as a, d and p pass from row to row
 * and the rows need their order. The tests of closing states run chunks as finalisers through
 * CloseRunning, then use weak references or the live count to look for objects left behind.
 */
#include "script/binding/userdata/lua_user_data_helper.h"
#include "script/dynamic/model/dynamic_helper.h"
#include "script/dynamic/script_fixture.h"

namespace qx {
namespace {

class ClrGlobal : public Testing::BridgeTest {
protected:
    ClrGlobal() { Eval("B, S = clr.Bridge, clr.System"); }
};

// A name once looked up is stored in its table, where rawget then finds it. A number is stored as
// text: clr[1] fills the key '1' and leaves 1 empty.
TEST_F(ClrGlobal, ResolvesEachNameOnceAndNeverToNil) {
    Expect({
        {"return B.___path, B.Player, rawequal(B.Player, rawget(B, 'Player'))", "Bridge., userdata, true"},
        {"return clr.No.Such.___path, clr[1].___path, rawget(clr, 1), rawget(clr, '1')", "No.Such., 1., nil, table"},
        {"return getmetatable(clr).__index(1, 2)", ""},
    });
}

// clr.as changes what a script sees: 5.5 as Int32 is 6, rounded and not cut, and p as Person no
// longer shows number. Unwrapping p seen as Object gives p itself.
TEST_F(ClrGlobal, WrapsConvertsAndTests) {
    Expect({
        {"return clr.wrap(nil), clr.unwrap(clr.wrap(nil)), clr.unwrap(clr.null), clr.unwrap(3)",
         "userdata, nil, nil, 3"},
        {"return clr.wrap('abc').Length, clr.wrap(nil) == clr.null", "3, true"},
        {"local n = clr.as(5.5, S.Int32)  return n, clr.unwrap(n), clr.is(n, S.Int32)", "userdata, 6, true"},
        {"return clr.unwrap(clr.as(B.Money(7), S.Int32)), clr.unwrap(clr.as(5, 'no type'))", "7, nil"},
        {"p = B.Player('Ada', 9)  local person = clr.as(p, B.Person)  return person.name, person.number", "Ada, nil"},
        {"return rawequal(clr.unwrap(clr.as(p, S.Object)), p)", "true"},
        {"return clr.is(p, B.Person), clr.is(1, B.Person), clr.is(nil, S.Object), clr.is(p)",
         "true, false, false, false"},
        {"p.note = 1  return clr.ex(p).note, clr.table(p).note, clr.ex(1), clr.ex(function() end) == _G",
         "1, 1, nil, true"},
        {"return clr.ex(io.write) == _G, clr.ex(io.stdout)", "true, nil"},
    });
}

// In an Int32 array {} becomes 0, and a write to index 9, past the end, lands in the extra table.
// The last row counts one report for each of the three calls in the row before, so the earlier
// rows must report nothing.
TEST_F(ClrGlobal, MakesArraysAndDictionaries) {
    Expect({
        {"a = clr.array({1, '2', {}}, S.Int32)  return a.Length, a[0], a[1], a[2], a[3], a[-1]",
         "3, 1, 2, 0, nil, nil"},
        {"a[0] = '7'  a[9] = 1  return a[0], clr.ex(a)[9]", "7, 1"},
        {"return clr.array(3).Length, clr.array(3)[0], clr.array(-1).Length, clr.array(true)", "3, nil, 0"},
        {"local bytes = clr.array('a\\0\\255')  return bytes.Length, bytes[2], #clr.unwrap(bytes)", "3, 255, 3"},
        {"local d = clr.dict({a = 1})  return d.Count, d.a, clr.dict(1)", "1, 1"},
        {"return clr.dict({['4'] = 2.5}, S.Int32, S.String)[4], reported", "2.5, "},
        {"return clr.dict({x = 1}, S.Int32), clr.dict({[1] = 1, ['1'] = 1}, S.Int32), clr.array(1e300)", "nil, nil"},
        {"return select(2, reported:gsub('System%.%a+Exception: ', ''))", "3"},
    });
}

// Indices start at 0, so 1 is the last of a's two items and nothing follows it; 2^31 - 1 is the
// largest int, which a plain step would overflow. Using f and s twice shows that each walk starts
// afresh. The key 0/0 is NaN, which no Lua table takes, so that copy gives nothing.
TEST_F(ClrGlobal, CopiesAndWalksCollections) {
    Expect({
        {"a = clr.array({'x', 'y'})  d = clr.dict({})  d.b = 1  d.a = 2  return unpack(clr.table(a))", "x, y"},
        {"local t = {}  return clr.table(d).a, clr.table(t) == t, clr.table(1)", "2, true"},
        {"return clr.next(a)", "0, x"},
        {"return clr.next(a, 1), clr.next(a, -2), clr.next(a, 2^31 - 1), clr.next(a, {}), clr.pairs({})",
         "nil, nil, nil, nil"},
        {"local text = ''  for k, v in clr.pairs(a) do text = text .. k .. v end  return text", "0x1y"},
        {"local text, f, s = '', clr.pairs(d) "
         "for round = 1, 2 do for k, v in f, s do text = text .. k .. v end end  return text",
         "b1a2b1a2"},
        {"d.Add(0/0, 1)  return clr.table(d)", ""},
    });
}

// What the state's finalisers made, watched through weak references: other threads make objects too, so the live
// count alone would not tell.
std::vector<Weak<Object>> madeAtClose;

int Watch(lua_State* L) {
    for (int i = 1; i <= lua_gettop(L); ++i)
        madeAtClose.emplace_back(DynamicHelper::UnwrapDynamic(LuaUserDataHelper::GetUserDataRaw(L, i)).AsObject());
    return 0;
}

/// A state whose finalisers run these chunks as it closes, the last one first.
void CloseRunning(std::initializer_list<const char*> chunks) {
    const Testing::BridgeState state;
    lua_register(state.L, "watch", Watch);
    for (const char* chunk : chunks) {
        lua_pushstring(state.L, chunk);
        lua_setglobal(state.L, "chunk");
        // The proxies table holds each proxy until the state closes, so no earlier collection runs
        // its finaliser. Each proxy has its own metatable, and loadstring compiles the text at
        // once, so the next chunk may overwrite the global.
        EXPECT_EQ(state.Eval("local proxy = newproxy(true)  proxies = proxies or {}  proxies[#proxies + 1] = proxy "
                             "getmetatable(proxy).__gc = loadstring(chunk)"),
                  "");
    }
}

TEST(ClrGlobalAtClose, FreesWhatAFinaliserMakes) {
    const char* const late = "local p = clr.Bridge.Player('Late')  made = p  watch(p)";
    const char* const later = "local p = clr.Bridge.Player('Later')  p.formula = function(x) return x end  watch(p)";
    const char* const list = "local list = clr.System.Collections.Generic.List(clr.System.Object)() "
                             "list.Add(clr.Bridge.Player('Listed'))  kept = list  watch(list, list[0])";
    for (const bool reversed : {false, true}) {
        madeAtClose.clear();
        if (reversed)
            CloseRunning({list, later, late});
        else
            CloseRunning({late, later, list});
        // One Player each from late and later, and the list with its Player. The count also proves
        // that the finalisers ran; with no entries the loop below would pass unseen.
        ASSERT_EQ(madeAtClose.size(), 4u);
        for (const Weak<Object>& made : madeAtClose)
            EXPECT_FALSE(made.Lock()) << (reversed ? "reversed" : "in order");
    }
}

TEST(ClrGlobalAtClose, FreesTheScriptFunctionsThatAFinaliserHandsOver) {
    // What the state keeps of a function turned into a delegate is no script value, and so cannot be watched. A leak
    // of one object for each state stands out of what other threads make meanwhile.
    constexpr int states = 40;
    for (const char* chunk : {"local p = clr.Bridge.Player()  p.formula = function(x) return x end  kept = p",
                              "local p = clr.Bridge.Player()  p.scored.add(function() end)  kept = p"}) {
        // One run beforehand makes what is built once and kept, so that it does not count as
        // growth.
        CloseRunning({chunk});
        const int64_t before = Object::LiveCount();
        for (int i = 0; i < states; ++i)
            CloseRunning({chunk});
        // A leak of one object for each state would add 40, well over the limit of 20.
        EXPECT_LT(Object::LiveCount() - before, states / 2) << chunk;
    }
}

// odd has nothing at index 0, so the loops from 0 also pass nil in either place. Only reaching
// 'done' matters: results are ignored, and the empty dump drops what it is given.
TEST_F(ClrGlobal, SurvivesEveryPairOfOddArguments) {
    Expect({{R"(
        dump = function() end
        local destroyed = clr.Engine.SceneObject('gone')
        clr.Engine.EngineObject.DestroyImmediate(destroyed)
        local list = S.Collections.Generic.List(S.Object)()
        local odd = {false, 0/0, -1, 'text', {1}, print, coroutine.create(function() end), newproxy(), io.stdout,
                     clr.null, destroyed, list, S.Int32, B.Side, B.Overloads, S.Action, S.Collections.Generic.List,
                     S.Type.GetType('T1'), B.Player().scored, B.Money(1)}
        local functions = {clr.wrap, clr.unwrap, clr.as, clr.is, clr.array, clr.dict, clr.table, clr.next, clr.pairs,
                           clr.ex, B.Player, B.Overloads.Join, B.Generics.Mixed, list.Insert.___ol, S.Func}
        for i = 0, #odd do
            for j = 0, #odd do
                for _, f in ipairs(functions) do f(odd[i], odd[j]) end
            end
        end
        return 'done')",
             "done"}});
}

}
}
