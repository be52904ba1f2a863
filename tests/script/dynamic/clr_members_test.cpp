/*
 * Short Lua scripts drive host types through `clr`, and the values that each returns, joined with
 * ", ", are compared with an expected text. The fixture's globals serve all scripts of a test, so
 * the entries of one Expect list run in order and later ones see what earlier ones wrote. A host
 * call that fails gives the script nothing, and its cause goes to the console or to the global
 * `reported`, which the tests check afterwards.
 */
#include "platform/lua/interruption.h"
#include "script/dynamic/bridge_subjects.h"
#include "script/dynamic/script_fixture.h"

namespace qx {
namespace {

class ClrMembers : public Testing::BridgeTest {
protected:
    // These names are globals because each script is a chunk of its own and could not see
    // another's locals.
    ClrMembers() { Eval("B, S = clr.Bridge, clr.System  p = B.Player('Ada', 9)  O, G = B.Overloads, B.Generics"); }

    bool WasReported(std::string_view text) const { return Eval("return reported").find(text) != std::string::npos; }

    // Scripts may write this static, which is the process's.
    const Testing::Restored<int> keptRegistered{Bridge::Player::registered};
};

TEST_F(ClrMembers, ConstructsAndReads) {
    Expect({
        {"return p.name, p.number, p.Rating, p.Greet(), p.registered, p.unknown", "Ada, 9, 50, hello Ada, 11, nil"},
        {"return B.Player().name, B.Player.___ctor('Bo').name, B.Player.___ol(S.String)('Cy').name", ", Bo, Cy"},
        {"return B.Money().cents, B.Money(5).cents, O.___ol", "0, 5, nil"},
        {"return B.Player.registered, B.Player.Rating, B.Player.Name, B.Player.Hidden, B.Person.Hidden()",
         "11, nil, Player, nil, 1"},
        {"return B.Player.Foot.Right.ToString(), p.side == B.Side.Home, p.side == B.Side.Away", "Right, true, false"},
        {"return p.Broken", "nil"},
    });
    EXPECT_EQ(console.Count("Unable to get property: Broken"), 1);
    EXPECT_TRUE(WasReported("broken getter"));
}

// 10.5 becomes 10 because halves go to the even neighbour. Rating is still 77 after the write of
// -1, as the first entry left it. Values that Age, number and scored refuse leave `clr.ex(p)`
// empty, but the table for Rating and the 5 for Greet are kept as extra fields.
TEST_F(ClrMembers, Writes) {
    Expect({
        {"p.number, p.Rating, p.side, p.bench = 10.5, '77', 'Away', 3 "
         "return p.number, p.Rating, p.side.ToString(), p.bench",
         "10, 77, Away, 3"},
        {"p.bench = nil  B.Player.registered = 12  return p.bench, p.registered", "nil, 12"},
        {"p.Age, p.number, p.scored = 1, {}, 1  return p.Age, p.number, next(clr.ex(p))", "27, 10, nil"},
        {"p.Rating = -1  return p.Rating", "77"},
        {"p.Rating, p.Greet = {}, 5  return type(clr.ex(p).Rating), p.Greet", "table, 5"},
        {"local m = B.Money(4)  m.cents = 5  m.Double()  return m.cents", "10"},
    });
    EXPECT_EQ(console.Count("Unable to set property: Rating\n"), 1);
    EXPECT_TRUE(WasReported("negative rating"));
}

// By-reference parameters follow the return value: Split gets 4 as its third argument and gives
// back 5, or 1 when it is absent, as if it were 0. `p:Score(2)` is 0 because the dot call already
// binds p, so the colon passes p where the number belongs.
TEST_F(ClrMembers, CallsWithWhateverArgumentsItGets) {
    Expect({
        {"return p.Split(9, nil, 4)", "false, 4, 5"},
        {"return p.Split(8)", "true, 4, 1"},
        {"return p.Score(2, 'surplus'), p.Score({}), p.Score(0/0), p:Score(2)", "2, 0, 0, 0"},
        // Numbers alone take a way of their own: a text among them takes the general one, which must agree.
        {"return p.Score(2.9), p.Score(2.9, ''), p.Score(-2.9), p.Score(-2.9, ''), p.Score(), p.Score(nil), "
         "p.Score(4, 5)",
         "3, 3, -3, -3, 0, 0, 4"},
        {"return p.Stride(20), p.Stride(20, ''), p.Stride(), p.Stride(nil), p.Stride(2^40, 1)",
         "2.0000000298023, 2.0000000298023, 0, 0, 109951164416"},
        {"return O.Join('a'), O.Join('a', 1, '2', {}), O.Join('a', clr.array({7, 8}, S.Int32))", "a:, a:1,2,0, a:7,8"},
        {"return p.Greet.___bind(B.Player('Bo'))(), p.Greet.___bind()", "hello Bo"},
        {"return p.Greet.___bind(5)()", ""},
        {"return p.Fail()", ""},
    });
    EXPECT_EQ(console.Count("Unable To Call: Fail@Player \nSystem.InvalidOperationException: on purpose"), 1);
    EXPECT_TRUE(WasReported("Unable To Call. See Details Below:"));
}

TEST_F(ClrMembers, ChoosesOverloads) {
    Expect({
        {"return O.General('x'), O.Number(1), O.Number(clr.as(1, S.Int32))", "object, float, int"},
        {"return O.Packed(1), O.Packed('1'), O.Packed(nil)", "int, string, string"},
        {"return O.Packed(1, 2)", ""},
        {"return O.Typed(p), O.Typed(function(n) return n + 1 end)", "person, delegate 21"},
        {"return O.Number.___ol(S.Int32)(1), O.Packed.___ol(S.String)(1), p.Score.___ol(S.Int32)(3)", "int, string, 3"},
        {"return p.Score.___ol(S.Double)", ""},
        {"return O.Number.___ol(1)", ""},
    });
    EXPECT_EQ(console.Count("Cann't find method with appropriate params."), 0);
    // Two failed calls show as a single nil: Lua pads the first to one value, and the last adds
    // none to the list.
    Expect({{"return O.Typed('x'), O.Typed('x')", "nil"}});
    EXPECT_EQ(console.Count("Cann't find method with appropriate params."), 2);
}

// `m + B.Bonus()` is answered by the operator that has the bonus on the left, with the operands
// exchanged. Exchanging them for minus would change the result, so that gives nil.
TEST_F(ClrMembers, AppliesOperatorsAndSwapsOnlyThoseThatCommute) {
    Expect({
        {"m = B.Money(5)  return (m + m).cents, (m - 1).cents, (-m).cents, m == B.Money(5)", "10, 4, -5, true"},
        {"return m + B.Bonus(), m - B.Bonus(), B.Bonus() - m", "bonus + money, nil, bonus - money"},
        {"return 1 + m, m * 2, -p, p + m", "nil, nil, nil, nil"},
    });
}

// The total goes from 2 to 2 + 3 = 5, since `add` twice makes three subscriptions of `count`, and
// stays 5 once all three are removed. Removal needs the same Lua function to give an equal
// delegate again.
TEST_F(ClrMembers, SubscribesToEvents) {
    Expect({
        {"total = 0  function count(n) total = total + n end  p.scored = p.scored + count  p.Score(2)  return total",
         "2"},
        {"p.scored.add(count)(count)  p.Score(1)  return total", "5"},
        {"p.scored.remove(count)(count)  local _ = p.scored - count  p.Score(1)  return total", "5"},
        {"local _ = p.scored + O.Incrementer() + 5  return p.Score(1), reported", "1, "},
        {"return p.scored.other", "nil"},
    });
    EXPECT_TRUE(WasReported("__index meta-method Not Implemented."));
}

// In the last entry the formula calls Score, which calls the formula again, so Score(1) ends only
// at a stack limit, and the state must still work afterwards. Collection runs twice because Lua
// finalizes a userdata in one cycle and frees it in a later one.
TEST_F(ClrMembers, PassesDelegatesBothWays) {
    Expect({
        {"p.formula = function(n) return n * 3 end  return p.Score(2), p.formula(3), p.formula.Method.Name",
         "6, 9, Invoke"},
        {"p.formula = O.Incrementer()  return p.Score(2)", "3"},
        // The delegate must outlive the userdata of the method that it was made from.
        {"p.formula = B.Player().Score  collectgarbage()  collectgarbage()  return p.Score(4)", "4"},
        {"p.formula = function(n) return p.Score(n) end  p.Score(1)  p.formula = nil  return p.Score(2)", "2"},
    });
}

// At namespace scope the hook's lambda can read it without a capture. It starts false so that the
// setup script can run.
bool interrupted = false;

TEST_F(ClrMembers, AnInterruptedScriptEndsEvenWhenAHostCallCatchesItsErrors) {
    Lua::InterruptWhen(L, [] { return interrupted; }, "stopped");
    Eval("p.formula = function(n) while true do end end");
    interrupted = true;
    // The hook first stops the endless formula, and the host call swallows that error. The outer
    // loop would then go on, so the hook must raise again, which it does because the flag stays
    // set.
    EXPECT_EQ(Eval("while true do p.Score(1) end"), "error: stopped");
    EXPECT_EQ(Eval("return 1"), "error: stopped");
}

TEST_F(ClrMembers, BindsAndInfersGenericMethods) {
    Expect({
        {"return G.Name(1), G.Name('x'), G.Name(S.Int32)(1), G.Name.___ol(S.String)(1)",
         "Double, String, Int32, String"},
        {"return G.Common(p, p), G.Common(p, B.Person()), G.First(clr.array({6}, S.Int32))", "Player, Person, 6"},
        {"return G.Mixed('x'), G.Mixed(1, 2), G.Mixed(1, true, true)", "plain, one Double, two Boolean"},
        {"return G.Mixed(S.Int32)(1, 2), G.Mixed(S.Double, S.Boolean)()", "one Int32, two Boolean"},
        {"return G.Mixed.___ol(S.String)(1)", "plain"},
        {"return G.Common(p, 'x'), G.Name(1, 2), G.First(1), G.Name(true), G.Name()", "nil, nil, nil, nil"},
    });
    // The full stop is part of the match, so the message about empty args, which `G.Name()`
    // causes, is not counted here.
    EXPECT_EQ(console.Count("Unable to determine types of the generic method from the calling args."), 4);
    EXPECT_EQ(console.Count("Unable to determine types of the generic method from the calling args - empty args."), 1);
    EXPECT_EQ(console.Count("Unable to bind types to generic method."), 2);
}

TEST_F(ClrMembers, EachReadOfAMethodOrAClosedTypeIsANewValue) {
    Expect({
        {"local a, b = p.Greet, p.Greet  a.note = 1  return rawequal(a, b), b.note, a == b, b()",
         "false, nil, true, hello Ada"},
        {"local a = G.Name(S.Int32)  a.note = 1  return rawequal(a, G.Name(S.Int32)), G.Name(S.Int32).note",
         "false, nil"},
        {"local C = S.Collections.Generic  local a, b = C.List(S.Int32), C.List(S.Int32)  a.note = 1 "
         "return rawequal(a, b), b.note, a == b, b().Count",
         "false, nil, true, 0"},
        {"local Player = B.Player  return rawequal(p.GetType(), p.GetType()), p.GetType() == Player", "false, true"},
    });
}

// The number of type arguments picks the arity: S.Func alone is Func`1, and with two types it is
// Func`2.
TEST_F(ClrMembers, BindsAndInfersGenericTypes) {
    Expect({
        {"C = S.Collections.Generic  list = C.List(S.Int32)()  list.Add(3)  list[0] = 4  return list.Count, list[0]",
         "1, 4"},
        {"return C.List.Name, C.List.___ol(B.Player).FullName",
         "List`1, System.Collections.Generic.List`1[Bridge.Player]"},
        {"return C.List(clr.array({1, 2}, S.Single)).GetType().FullName",
         "System.Collections.Generic.List`1[System.Single]"},
        {"local pair = C.KeyValuePair('a', 2)  return pair.Key, pair.Value", "a, 2"},
        {"local d = C.Dictionary(S.String, B.Player)()  d.ada = p  return d.ada.name, d.TryGetValue('bo')",
         "Ada, false, nil"},
        {"return S.Action.FullName, S.Action(S.Int32).Name, S.Func.Name, S.Func(S.Int32, S.Int32).Name",
         "System.Action, Action`1, Func`1, Func`2"},
        {"return C.List(), C.List(S.Int32, S.Int32), S.Nullable(S.String)", "nil, nil"},
    });
    EXPECT_EQ(console.Count("Unable to determine types of the generic type from the calling args - empty args."), 1);
    EXPECT_EQ(console.Count("Unable to determine types of the generic type from the calling args."), 2);
}

// The delegate is made on the coroutine's thread, which is dropped and collected before Score(1)
// calls it for 1 + 100 = 101. A delegate that kept using that thread would be left with a dead
// one.
TEST_F(ClrMembers, WorksInsideCoroutines) {
    Expect({
        {"local step = coroutine.wrap(function() "
         "  p.formula = function(n) return n + 100 end "
         "  local other = B.Player('Co') "
         "  coroutine.yield(other) "
         "  return p "
         "end) "
         "local other, same = step(), step()  step = nil  collectgarbage()  collectgarbage() "
         "return other.name, rawequal(same, p), p.Score(1)",
         "Co, true, 101"},
    });
}

TEST(ClrMembersThreads, TwoStatesFillTheSharedCachesAtOnce) {
    // Each thread has its own state, so they meet only in process-wide data. The text is from the
    // last round, where i is 50 and the cents are 50 + 1 = 51.
    const auto work = [] {
        Testing::BridgeState().Expect({
            {"local B, S, text = clr.Bridge, clr.System "
             "for i = 1, 50 do "
             "  local list = S.Collections.Generic.List(B.Money)() "
             "  list.Add(B.Money(i) + 1) "
             "  text = B.Overloads.Number(i) .. B.Generics.Mixed(i, i) .. list[0].cents "
             "end return text",
             "floatone Double51"},
        });
    };
    const std::jthread first(work);
    const std::jthread second(work);
}

}
}
