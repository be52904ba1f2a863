#include "app/binding/fixtures.h"
#include "platform/runtime/reflection/registry.h"
#include "support/frames.h"
#include "support/uiworld_scripts.h"

namespace qx::Probe {
namespace {

using Testing::RunUi;

/// Runs the chunk with the fixtures' namespace as P and the vector class as V.
void Script(std::string_view chunk, std::initializer_list<Value> args = {}) {
    RunUi("local P, V = CS.Probe, CS.Engine.Vector3 " + std::string(chunk), args);
}

TEST(UiMembers, FieldsPropertiesIndexersAndStaticsReachThroughSubclasses) {
    Script(R"(
        local object = P.Derived()
        object.Twice = 14
        same(object.number, 7) same(object.Twice, 14) same(object:Tripled(), 21) same(object.unknown, nil)
        object[1] = 20
        same(object[1], 20) same(P.Plain(5).number, 5)
        P.Derived.shared = 3
        same(P.Plain.shared, 3) same(P.Derived.Limit, 11) same(P.Derived.Pick(1), "int")
        same(object:GetType(), typeof(P.Derived))
        assert(tostring(object):find("^Probe.Derived: %-?%d+$"))
        fails("cannot set unknown, no such field", function() object.unknown = 1 end)
        fails("cannot set unknown", function() P.Plain.unknown = 1 end)
        fails("try to get Probe.Plain.Item throw a exception:", function() return object[9] end)
        fails("Plain.place Expected type Engine.Vector3", function() object.place = "here" end)
        fails("No such type: System.Foo", CS.System.Foo)
        fails("No constructor for Probe.Extensions", P.Extensions)
        fails("GLog does not have a constructor!", CS.GLog)
    )");
}

TEST(UiMembers, TheFirstOverloadThatFitsIsCalled) {
    Script(R"(
        local Plain = P.Plain
        same(Plain.Pick(5), "int") same(Plain.Pick("5"), "text") same(Plain.Pick(nil), "text")
        same(Plain.Pick(P.Side.Away), "side") same(Plain.Pick(Plain.Next(1), true), "long") same(Plain.First(5), "any")
        same(Plain.Scale(4), 40) same(Plain.Scale(4, 2), 8)
        same(Plain.Join(1), "1:") same(Plain.Join(1, "a", 2), "1:a,2")
        same(P.Wrapped.Pick(true), 2)
        fails("invalid arguments to Pick", Plain.Pick, {})
        fails("invalid arguments to Scale", Plain.Scale, 1, 2, 3)
        fails("invalid arguments to .ctor", Plain, "x")
        fails("invalid arguments to Probe.Wrapped.Pick!", P.Wrapped.Pick, "x")
        fails("invalid arguments to Probe.Wrapped constructor!", P.Wrapped)
    )");
}

TEST(UiMembers, OutAndReferenceValuesFollowTheResult) {
    Script(R"(
        local isExact, rest, calls = P.Plain.Divide(7, 4, 10)
        same(isExact, false) same(rest, 3) same(calls, 11)
        same(select(3, P.Plain.Divide(8, 4)), 1)
        local point = V(1, 2, 3)
        same(P.Plain.Lift(point).y, 3) same(point.y, 3) same(P.Plain.Lift({y = 5}).y, 6)
    )");
}

TEST(UiMembers, StructuresAreCopiedAndChangedInPlace) {
    Script(R"(
        local a = V(3, 0, 4)
        same(a + V.one, V(4, 1, 5)) same(-a * 2, V(-6, 0, -8)) same(2 * a / 4, V(1.5, 0, 2)) same(V(), V.zero)
        a:Normalize() a.y = 2
        same(a, V(0.6, 2, 0.8)) same(P.Wrapped.Length {x = 1}, 1)
        local object = P.Plain()
        object.place.x = 5
        same(object.place.x, 0)
        local card = P.Plain.Deal("ace")
        card:Promote() card.title = "king"
        same(card.rank, 1) same(P.Plain.Echo(card).title, "king")
        fails("invalid userdata for Engine.Vector3", P.Wrapped.Length, CS.Engine.Vector2.one)
        fails("NullReferenceException", P.Wrapped.Length, nil)
    )");
}

TEST(UiMembers, AnEnumerationValueIsOneUserdata) {
    Script(R"(
        local Side, record = P.Side, P.Record()
        record.side = "Away"
        assert(rawequal(record.side, Side.Away)) same(Side.__CastFrom(1), Side.Home) same(Side.__CastFrom "Away", Side.Away)
        same(P.Plain.Mode.Fast:ToString(), "Fast")
        local metatable = getmetatable(Side.Home)
        same(metatable.__bor(Side.Home, Side.Away), Side.__CastFrom(3))
        fails("invalid argument for Enum BitwiseAnd", metatable.__band, Side.Home, P.Plain.Mode.Fast)
        fails("#1 argument must be a integer or a string", Side.__CastFrom, {})
        fails("cast to Probe.Side exception:", Side.__CastFrom, "Neutral")
        fails("invalid value for enum Probe.Side", function() record.side = true end)
    )");
}

TEST(UiMembers, ArraysListsAndDictionariesAreSharedWithTheHost) {
    const Ref<Plain> object = New<Plain>();
    Script(R"(
        local slots = (...).slots
        slots[0] = "9"
        same(slots.Length, 3) same(slots[2], 3) same(slots:GetValue(0), 9)
        fails("index out of range! i =3, array.Length=3", function() return slots[3] end)
        fails("host exception in ArrayIndexer", function() return slots[-1] end)
        fails("#1 parameter is not a array!", getmetatable(slots).__index, V.one, 0)

        local list = CS.System.Collections.Generic["List`1[System.String]"]()
        list:Add "a" list:Add "b" list[1] = "c"
        local dictionary = CS.System.Collections.Generic["Dictionary`2[System.String, System.Int32]"]()
        dictionary:set_Item("k", 4)
        local seen = ""
        for _, collection in ipairs {list, dictionary, slots} do
            for key, value in pairs(collection) do seen = seen .. key .. value .. " " end
        end
        same(seen, "0a 1c k4 09 12 23 ") same(P.Plain.Reverse "a\0b", "b\0a")
    )",
           {object});
    EXPECT_EQ(object->slots[0], 9);
}

TEST(UiMembers, TablesBecomeObjectsAndCollections) {
    Script(R"(
        local record = P.Plain.Keep {x = 1, place = {y = 2}, scores = {4, "skipped", 6}, weights = {a = 0.5, [1] = 2},
                                     next = {x = 3}}
        same(record.x, 1) same(record.place, V(7, 2, 9)) same(record.next.x, 3)
        same(record.scores.Count, 2) same(record.scores[1], 6) same(record.weights.Count, 1)
        fails("exception in tran side, msg=invalid value for enum", P.Plain.Keep, {side = {}})
        local loop = {} loop.next = loop
        fails("The nesting is too deep.", P.Plain.Keep, loop)
    )");
}

TEST(UiMembers, NumbersKeepTheirKindAndAll64Bits) {
    Script(R"(
        local Plain, int64 = P.Plain, require "int64"
        same(tostring(Plain.Next(int64.new "9007199254740992")), "9007199254740993")
        same(tostring(Plain.Echo(Plain.Largest())), "18446744073709551615")
        for value, kind in pairs {[3] = "Int32", [3.5] = "Double", [2^31] = "Double", [Plain.Next(0)] = "Int64",
                                  [io.stdout] = "null", [V.one] = "Vector3", [print] = "LuaFunction"} do
            same(Plain.KindOf(value), kind)
        end
        for _, odd in ipairs {0 / 0, "x", {}, io.stdout, V.one} do same(P.Wrapped(1):Add(odd), 1) end
        -- A number for a whole parameter is cut towards 0 and then to 32 bits; a 64-bit integer keeps its value.
        for argument, sum in pairs {[2.9] = 3, [-2.9] = -1, ["4"] = 5, [2^40] = 1, [Plain.Next(4)] = 6} do
            same(P.Wrapped(1):Add(argument), sum)
        end
    )");
}

TEST(UiMembers, DelegatesAndEventsTakeFunctions) {
    Script(R"(
        local object, log = P.Plain(), ""
        local function double(n) log = log .. "d" return n * 2 end
        local function negate(n) log = log .. "n" return -n end
        object.filter = double
        assert(rawequal(object.filter, P.Plain.Filter(double)))
        object.filter = object.filter + negate
        same(object.filter(4), -4) same((object.filter - negate)(4), 8) same(log, "dnd")
        same(object.filter - negate - double, nil)
        fails("#2 parameter must be a delegate or a function ", function() return object.filter - V.one end)
        fails("one parameter must be a delegate, other one must be", function() return object.filter + 1 end)

        log = ""
        object:Scored("+", double) object:Score(1) object:Scored("-", double) object:Score(1)
        P.Plain.Whistled("+", function() log = log .. "w" end) P.Plain.Whistle()
        same(log, "dw")
        fails("invalid #2, needed: '+' or '-'System.Action", object.Scored, object, "*", double)
        fails("invalid #3, needed:", object.Scored, object, "+", 5)
        fails("invalid #1, needed:Probe.Plain", object.Scored, nil, "+", double)
        local wrapped = P.Wrapped(1)
        fails("#3 need System.Action", wrapped.Scored, wrapped, "+")
        fails("invalid arguments to Probe.Wrapped.Scored!", wrapped.Scored, wrapped, "*", double)

        same(P.Plain.Apply(function(n) return P.Plain.Apply(double, n, 1) end, 2, 3), 40103)
    )");
    Plain::Whistled = nullptr;
}

TEST(UiMembers, ATableCanBeARoutine) {
    Script(R"(
        function counter(last)
            return {Current = 0, MoveNext = function(self) self.Current = self.Current + 1 return self.Current <= last end}
        end
        same(P.Plain.Sum(counter(3)), 6)
        fails("no such function MoveNext", P.Plain.Sum, {})
        fails("System.IDisposable: it must be added to the code-generation list", P.Plain.Take, {})
        steps = counter(9)
        CS.Engine.SceneObject("runner"):AddComponent(typeof(CS.Coroutine_Runner)):StartRoutine(steps)
    )");
    Testing::RunFrames(2);
    Script("same(steps.Current, 3)");
}

TEST(UiMembers, PrivateMembersOpenOnRequest) {
    Script(R"(
        local object, Flags = P.Derived(), CS.System.Reflection.BindingFlags
        same(object.secret, nil) same(vesper.access(object, "secret"), 42)
        vesper.access(object, "Twice", 8) vesper.access("Probe.Plain", "shared", 5)
        same(object.number, 4) same(P.Plain.shared, 5)
        local flags = getmetatable(Flags.Instance).__bor(Flags.Instance, Flags.NonPublic)
        same(vesper.tofunction(typeof(P.Plain):GetMethod("Whisper", flags))(object), 42)
        same(typeof(P.Plain):GetMethod "Whisper", nil)
        vesper.private_accessible(P.Derived)
        object.secret = 1
        same(object:Whisper(), 1)
        fails("vesper.access, no field nothing", vesper.access, object, "nothing")
        fails("can not find the host type", vesper.private_accessible, "No.Such")
        fails("#1 parameter must be", vesper.access, 5, "x")
        fails("host method description", vesper.tofunction, object)
        -- Every type is built in: loading an assembly is accepted and changes nothing.
        same(select("#", vesper.load_assembly("System")), 0)
        vesper.load_assembly("No.Such.dll")
        same(P.Plain.shared, 5)
    )");
}

TEST(UiMembers, ScriptsCanReshapeAType) {
    Script(R"(
        local object, original = P.Derived(), vesper.getmetatable(P.Wrapped)
        cast(object, typeof(P.Wrapped))
        fails("InvalidCastException", function() return object.number end)
        fails("]is not valid type indicator", cast, object, P.Wrapped)
        fails("no gen code for Probe.Keeper", cast, object, CS.System.Type.GetType "Probe.Keeper")
        fails("must be a host object", cast, io.stdout, typeof(P.Wrapped))
        vesper.setmetatable(P.Wrapped, {__gc = original.__gc, __index = function() return "replaced" end})
        same(P.Wrapped(1).number, "replaced")
        fails("argument #2 must be a table", vesper.setmetatable, P.Wrapped, 1)
        fails("metatable of a native library", vesper.setmetatable, P.Wrapped, getmetatable(io.stdout))
        vesper.setmetatable(P.Wrapped, original)
        same(P.Wrapped(1).number, 1)
        fails("invalid argument num for vesper.metatable_operation: 3", vesper.metatable_operation, P.Wrapped, 1, 2)
        vesper.setclass(P, "Plain", {Limit = 1})
        same(P.Plain.Limit, 1) same(typeof(P.Plain).Name, "Plain")
    )");
}

TEST(UiMembers, AWrongReceiverNeverSelectsAnObject) {
    Script(R"(
        local wrapped, plain = P.Wrapped(1), P.Plain()
        local Add = wrapped.Add
        for _, foreign in ipairs {io.stdout, newproxy(), P.Plain.Next(0), V.zero, P.Side.Home, plain} do
            fails("InvalidCastException", Add, foreign, 1)
        end
        fails("NullReferenceException", Add, nil, 1)
        fails("NullReferenceException", Add, 0, 1)
        fails("Expected type Probe.Plain, but got Probe.Wrapped, while get field number",
              getmetatable(plain).__index, wrapped, "number")
        fails("InvalidCastException", wrapped.Read, wrapped, plain)
        same(P.Plain.Keep(plain), nil)

        local released, finalised = P.Wrapped(2), P.Wrapped(3)
        vesper.release(released)
        getmetatable(finalised).__gc(finalised)
        local heir = P.Wrapped(4)
        for _, gone in ipairs {released, finalised} do
            fails("NullReferenceException", Add, gone, 1)
            same(wrapped:Read(gone), -1) same(tostring(gone), "<invalid host object>")
        end
        finalised = nil collectgarbage()
        same(heir.number, 4)
    )");
}

TEST(UiMembers, AnObjectLivesThroughItsOwnCallThoughItsHandleIsReleasedDuringIt) {
    Script(R"(
        local mortal = P.Mortal()
        local function release(n) vesper.release(mortal) collectgarbage() return n end
        same(mortal:LivingAfter(release), 1)
        same(P.Mortal.living, 0)
        fails("NullReferenceException", mortal.LivingAfter, mortal, release)
        -- Any other object goes at once.
        local caller, other = P.Mortal(), P.Mortal()
        same(caller:LivingAfter(function(n) vesper.release(other) return n end), 1)
        -- The outer call of the same object still holds it when the inner one ends.
        local function releaseCaller(n) vesper.release(caller) collectgarbage() return n end
        same(caller:LivingAfter(function() return caller:LivingAfter(releaseCaller) end), 1)
        same(P.Mortal.living, 0)
        -- So does an object whose property is read.
        local read = P.Mortal()
        read.whenRead = function(n) vesper.release(read) collectgarbage() return n end
        same(read.LivingWhenRead, 1)
        same(P.Mortal.living, 0)
    )");
}

TEST(UiMembers, ObjectsLiveWhileScriptsHoldThem) {
    Weak<Plain> watched;
    {
        const Ref<Plain> object = New<Plain>();
        watched = object;
        Script("assert(rawequal(..., select(2, ...))) kept = ...", {object, object});
    }
    Script(
        "collectgarbage() local many = {} for i = 1, 2000 do many[i] = P.Plain(i) end same(many[1500].number, 1500)");
    EXPECT_TRUE(watched.Lock());
    Script("kept = nil collectgarbage()");
    EXPECT_FALSE(watched.Lock());
}

// The pool keeps its slots in blocks of its own: objects on both sides of their edges, and in slots freed and given out
// again, are each called on themselves.
TEST(UiMembers, EachOfManyHeldObjectsIsCalledOnItself) {
    Script(R"(
        local many = {}
        for i = 1, 1000 do many[i] = P.Wrapped(i) end
        for i = 1, 1000, 2 do vesper.release(many[i]) end
        for i = 1, 1000, 2 do many[i] = P.Wrapped(i) end
        for i = 1, 1000 do same(many[i]:Add(1), i + 1) same(many[i]:Read(many[1001 - i]), 1001 - i) end
    )");
}

TEST(UiMembers, TicksLetGoOfDestroyedObjects) {
    Script(R"(doomed = CS.Engine.SceneObject "doomed" CS.Engine.EngineObject.DestroyImmediate(doomed)
              same(doomed.name, "doomed"))");
    for (int tick = 0; tick < 10; ++tick)
        Testing::UiEnv()->Tick();
    Script(R"(same(P.Plain.Echo(doomed), nil) fails("NullReferenceException", function() return doomed.name end))");
}

TEST(UiMembers, TheBindingsOwnFunctionsSurviveAnyArguments) {
    Script(R"(
        local functions = {}
        for _, holder in ipairs {vesper, CS, getmetatable(P.Plain()), getmetatable(P.Plain), getmetatable(V.one),
                                 getmetatable(P.Side.Home), getmetatable(CS.array(1)), getmetatable(P.Plain.Filter(print))} do
            for name, value in pairs(holder) do
                local replacesMetatables = name == "setmetatable" or name == "metatable_operation"
                if type(value) == "function" and not replacesMetatables then functions[#functions + 1] = value end
            end
        end
        local function odd()
            return {nil, -1, 0 / 0, 1e300, "", {}, {{}}, type, newproxy(), P.Plain.Next(0), P.Derived(), V.one, P.Side.Away,
                    P.Plain.Deal "", CS.array(1), P.Plain.Filter(type), P.Record, typeof(P.Extensions)}
        end
        for _, call in ipairs(functions) do
            local values = odd()
            for a = 1, 18 do
                for b = 1, 18 do pcall(call, values[a], values[b], values[(a + b) % 18 + 1]) end
            end
        end
        collectgarbage()
        same(P.Wrapped(1):Add(2), 3)
    )");
}

TEST(UiMembers, EveryRegisteredTypeCanBeOpened) {
    for (const Type* type : Registry::AllTypes())
        Script("local type = ... vesper.private_accessible(type) assert(vesper.import_type(type.FullName))", {type});
}

}
}
