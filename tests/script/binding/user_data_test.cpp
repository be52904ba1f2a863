#include "foundation/logging/glog.h"
#include "platform/engine/scene/scene_object.h"
#include "script/binding/userdata/lua_raw_clr_object_helper.h"
#include "script/binding/userdata/lua_user_data_helper.h"
#include "script/dynamic/bridge_subjects.h"
#include "script/dynamic/script_fixture.h"

#include <fmt/format.h>

namespace qx {
namespace {

using Bridge::Player;

class UserData : public Testing::BridgeTest {
protected:
    UserData() { state->SetFieldImp("p", player); }

    const Ref<Player> player = New<Player>("Ada");
};

TEST_F(UserData, AnObjectHasOneUserdataWithExtraFields) {
    state->SetFieldImp("again", player);
    state->SetFieldImp("m1", Bridge::Money(1));
    state->SetFieldImp("m2", Bridge::Money(1));
    Expect({
        {"p.note = 1 again.note = again.note + 1 return rawequal(p, again), p.note", "true, 2"},
        {"return rawequal(m1, m2), m1 == m2, (m1 + 2).cents, 2 + m1, (-m1).cents", "false, true, 3, nil, -1"},
        {"clr.ex(p).number = 'extra' p.number = 'mine' return p.number, p.___rawget('number')", "mine, 0"},
        {"return p.___rawset('number', 9), p.___rawset('unknown', 9), p.___rawget('note')", "true, false, nil"},
        {"local first = p.Greet() collectgarbage() p.name = 'Bo' return first, p.Greet()", "hello Ada, hello Bo"},
        {"p.Greet = 'extra' return p.Greet", "extra"},
    });
    EXPECT_EQ(player->number, 9);
}

TEST_F(UserData, AFieldThatReachesTheExtraTableAnotherWayComesBeforeTheMember) {
    // Each way starts on an object that no script has given a field yet, and whose members were read already.
    const auto fresh = [this](const char* name) {
        const Ref<Player> made = New<Player>("Bo");
        state->SetFieldImp(name, made);
        Eval(fmt::format("return {0}.name, {0}.Greet()", name));
        return made;
    };
    fresh("byTable");
    fresh("byMetatable");
    const auto handle = LuaOnStackUserData::GetFromPool(L, fresh("byHost"));
    const Ref<IFieldsProvider> extra = handle->Extra();
    extra->Set("name", "from the host");
    extra->Dispose();
    Expect({
        {"clr.ex(byTable).name = 'own' clr.ex(byTable).Greet = 'shadowed' return byTable.name, byTable.Greet",
         "own, shadowed"},
        {"setmetatable(clr.ex(byMetatable), {__index = {name = 'inherited'}}) return byMetatable.name", "inherited"},
        {"return byHost.name", "from the host"},
    });
}

TEST_F(UserData, ANameFindsTheMemberOfTheObjectsOwnTypeWhateverTextCameBefore) {
    state->SetFieldImp("m", Bridge::Money(5));
    Expect({
        {"return p.number, m.cents, m.number, p.cents, p.Score(2), p.cents", "0, 5, nil, nil, 2, nil"},
        // Texts made and collected between the reads may come to lie where a member's name lay before.
        {"local found, missing = 0, 0 "
         "for i = 1, 200 do collectgarbage() "
         "local key = i % 2 == 0 and ('num' .. 'ber') or ('num' .. 'ber' .. i) "
         "if p[key] == nil then missing = missing + 1 else found = found + 1 end end "
         "return found, missing",
         "100, 100"},
        // A number goes straight to the script and from it; the general way, through the raw accessor or with a table
        // among the arguments, gives the same.
        {"local stride = p.Stride "
         "return p.pace, p.pace == p.___rawget('pace'), stride(3) == stride(3, {}), p.Stride('4') == p.Stride('4', "
         "{}), "
         "stride(), stride(1e300) == math.huge, stride(-0) == 0",
         "0.10000000149012, true, true, true, 0, false, true"},
        // A table among the arguments takes the general way of a call.
        {"return p.Score(2.7) == p.Score(2.7, {}), p.Score() == p.Score(nil, {}), p.Score('4') == p.Score('4', {}), "
         "p.Score(true) == p.Score(true, {})",
         "true, true, true, true"},
    });
}

TEST_F(UserData, ACallableInAFieldIsReadAfreshEachTime) {
    Expect({{"local box = clr.array(1) box[0] = p.Greet local first = box[0]() box[0] = p.Score "
             "return first, box[0](3)",
             "hello Ada, 3"},
            {"p.formula = function() return 1 end local first = p.formula(0) p.formula = function() return 2 end "
             "return first, p.formula(0)",
             "1, 2"}});
}

TEST_F(UserData, AMethodReadIsAFullValueHoweverItIsUsedFirst) {
    // A callable keeps no field that a script sets, and an array holds the callable, not the read.
    Expect({
        {"local a = p.Greet  local first = a()  a.note = 1 "
         "return first, a.note, p.Greet.note, rawequal(a, a), a == p.Greet, type(a)",
         "hello Ada, nil, nil, true, true, userdata"},
        {"local a = p.Greet  a()  clr.ex(a).x = 1  return a.x, p.Greet.x, next(clr.ex(p.Greet))", "1, nil, nil"},
        // The shared collector, called by a script on a read that holds no object of its own, leaves it whole.
        {"local a = p.Greet  getmetatable(a).__gc(a)  return a(), p.Greet()", "hello Ada, hello Ada"},
        {"local box, a = clr.array(1), p.Greet  a()  box[0] = a  return rawequal(box[0], a), box[0](), a()",
         "false, hello Ada, hello Ada"},
        {"local a, b = p.Score, p.Score  return a(2), b.___bind(clr.Bridge.Player())(3), a.note, b(4)", "2, 3, nil, 4"},
        // A method's userdata has the metatable of every other, before and after it becomes a handle.
        {"local a, b = p.Greet, p.Greet  local mt = getmetatable(p)  a.note = 1 "
         "return getmetatable(a) == mt, debug.getmetatable(b) == mt, getmetatable(b).__gc ~= nil, "
         "getmetatable(a) == getmetatable(b), a == b, b == a, a == p, tostring(b):sub(1, 9)",
         "true, true, true, true, true, true, false, userdata:"},
    });
}

TEST_F(UserData, MethodReadsOfManyObjectsEachKeepTheirOwn) {
    // More callables than the look-up keeps at hand, so that newer ones take the places of older ones while the older
    // reads live on; the reads alone keep their objects.
    EXPECT_EQ(Eval("local reads, again = {}, {} "
                   "for i = 1, 300 do local q = clr.Bridge.Player() q.name = 'n' .. i "
                   "reads[i] = q.Greet  again[i] = q.Greet end "
                   "collectgarbage() collectgarbage() "
                   "local wrong = 0 "
                   "for i = 1, 300 do "
                   "if reads[i]() ~= 'hello n' .. i or again[i]() ~= reads[i]() or reads[i] ~= again[i] "
                   "or reads[i] == reads[i % 300 + 1] then wrong = wrong + 1 end end "
                   "return wrong, type(reads[1]), getmetatable(reads[7]) == getmetatable(p)"),
              "0, userdata, true");
}

TEST_F(UserData, AMethodThatAFinaliserCallsAfterItsCallableWasLetGoDoesNothing) {
    // The read's holder is newer than the proxy, so the collector lets go of it first; the proxy's finaliser then
    // calls the method, and later reads must not find the emptied holder again.
    EXPECT_EQ(Eval("collectgarbage() "
                   "do local keep, a = newproxy(true), p.Score "
                   "getmetatable(keep).__gc = function() late = select('#', a(7)) end end "
                   "collectgarbage() "
                   "local b = p.Score  collectgarbage() "
                   "return late, p.Score(3), b(4)"),
              "0, 3, 4");
}

TEST_F(UserData, MethodReadsLetGoOfTheirObjectOnceCollected) {
    Eval("p.Greet() p.Score(1)");
    const int held = player->ReferenceCount();
    EXPECT_EQ(Eval("local a = p.Greet  a.note = 1  for i = 1, 1000 do p.Greet() end  return p.Score(5)"), "5");
    Eval("collectgarbage() collectgarbage()");
    EXPECT_EQ(player->ReferenceCount(), held);

    // A userdata that a finaliser makes while its state closes gets no collector of its own. The state's closing lets
    // go of the method's callable before the finaliser's turn.
    const Ref<Player> closing = New<Player>("Bo");
    {
        const Testing::BridgeState other;
        other.state->SetFieldImp("q", closing);
        EXPECT_EQ(other.Eval("keep = newproxy(true) "
                             "getmetatable(keep).__gc = function() kept = q.Greet  q.name = q.Greet() end "
                             "return q.Greet()"),
                  "hello Bo");
    }
    EXPECT_EQ(closing->ReferenceCount(), 1);
    EXPECT_EQ(closing->name, "hello Bo");
}

TEST_F(UserData, HostFailuresGoToDump) {
    EXPECT_EQ(Eval("return p.Broken, select('#', p())"), "nil, 0");
    EXPECT_THAT(Eval("return reported"), testing::AllOf(testing::HasSubstr("broken getter"),
                                                        testing::HasSubstr("__call meta-method Not Implemented.")));
    EXPECT_EQ(Eval("reported = '' p.Fail() return reported"), "Unable To Call. See Details Below:");
}

TEST_F(UserData, MetamethodsLeaveForeignValuesAlone) {
    LuaRawClrObjectHelper::PushRawObj(L, player);
    lua_setglobal(L, "raw");
    EXPECT_EQ(Eval(R"(
        local strangers = {newproxy(), io.stdout, raw, 5, 'text', {}, print, coroutine.create(function() end)}
        for name, metamethod in pairs(getmetatable(p)) do
            metamethod()
            for _, a in ipairs(strangers) do
                metamethod(a)
                for _, b in ipairs(strangers) do
                    local result = metamethod(a, b, b)
                    assert(result == nil or name == '__eq', name)
                end
                if name ~= '__gc' then metamethod(p, a, a) end
            end
        end
        return io.type(io.stdout), p.name)"),
              "file, Ada");
    Expect({{"local gc = getmetatable(p).__gc gc(p) gc(p) p.name = 'x' return p.name, p(), p + 1", "nil, nil, nil"}});
    EXPECT_EQ(player->name, "Ada");
}

TEST_F(UserData, ACallSurvivesTheCollectionOfItsOwnUserdata) {
    EXPECT_EQ(Eval("local q = clr.Bridge.Player() local score = q.Score local gc = getmetatable(q).__gc "
                   "q.formula = function(x) gc(score) gc(q) collectgarbage() return x end return score(4)"),
              "4");
}

TEST_F(UserData, AFinalisersCallOfAMethodSurvivesTheCollectionOfItsObjectAndCallable) {
    // The finaliser runs first, and its call collects the object, which lets go of the method, and what the method's
    // userdata holds its callable by.
    EXPECT_EQ(Eval("collectgarbage() "
                   "do local q = clr.Bridge.Player() "
                   "q.formula = function(x) collectgarbage() return x end "
                   "local score, keep = q.Score, newproxy(true) "
                   "getmetatable(keep).__gc = function() late = score(4) end end "
                   "collectgarbage() return late"),
              "4");
}

TEST_F(UserData, EveryHandleCountsOneShare) {
    state->SetFieldImp("fetch", Delegate<Value()>([this] { return state->GetFieldImp("p"); }));
    EXPECT_EQ(Eval("coroutine.wrap(function() clr.wrap(p) clr.as(p, clr.Bridge.Player) fetch() end)() "
                   "collectgarbage() return p.name"),
              "Ada");

    auto handle = LuaOnStackUserData::GetFromPool(L, player);
    const Ref<LuaUserDataCore> core = handle->UdCore();
    EXPECT_EQ(core->RefCnt(), 2);
    Eval("p = nil collectgarbage() collectgarbage()");
    EXPECT_EQ(handle->GetFieldImp("name"), Value("Ada"));
    Eval("collectgarbage()");
    handle->ReturnToPool();
    EXPECT_FALSE(core->Wrapper());
    EXPECT_FALSE(handle->Extra());
    EXPECT_EQ(player->ReferenceCount(), 1);
}

TEST_F(UserData, TheExtraViewAlwaysRestoresTheStack) {
    Eval("p.f = function(...) return select('#', ...) end");
    const auto handle = LuaOnStackUserData::GetFromPool(L, player);
    const Ref<IFieldsProvider> extra = handle->Extra();
    EXPECT_EQ(extra->Count(), 1);
    extra->Dispose();
    EXPECT_EQ(lua_gettop(L), 0);
    EXPECT_EQ(handle->CallSelf<int>("f", ValueList{1, 2}), 2);
    EXPECT_FALSE(handle->CallSelf("Greet"));
}

TEST_F(UserData, AShadowResolvesMembersOnItsType) {
    const auto shadow = LuaUserDataHelper::PushUserDataOfType(L, player, TypeOf<Bridge::Person>());
    lua_setglobal(L, "person");
    LuaUserDataHelper::PushUserDataOfType(L, shadow, TypeOf<Bridge::Person>());
    lua_setglobal(L, "again");
    EXPECT_EQ(Eval("collectgarbage() return person.name, person.number, rawequal(person, again)"), "Ada, nil, true");
}

TEST_F(UserData, ShrinkingLetsGoOfDestroyedObjectsOnly) {
    const auto [first, second] = std::pair(New<Engine::SceneObject>("first"), New<Engine::SceneObject>("second"));
    state->SetFieldImp("first", first);
    state->SetFieldImp("second", second);
    Eval("first.note = 1");
    Engine::EngineObject::DestroyImmediate(first);
    LuaUserDataHelper::ShrinkUserDataReg(L);
    EXPECT_EQ(Eval("return first.note, first.name, second.name"), "nil, nil, second");

    // The cache is the process's: what earlier tests destroyed is taken out first.
    LuaOnStackUserData::ShrinkUdCache();
    const size_t held = LuaOnStackUserData::ObjToCoreMap().size();
    Engine::EngineObject::DestroyImmediate(second);
    LuaOnStackUserData::ShrinkUdCache();
    EXPECT_EQ(LuaOnStackUserData::ObjToCoreMap().size(), held - 1);
    EXPECT_EQ(Eval("return second.name, p.name"), "nil, Ada");
}

/// Uses the shared caches, and leaves cycles through delegates, events, extra fields and a coroutine.
void PlayOneState() {
    const Testing::BridgeState state;
    EXPECT_EQ(state.Eval(R"(
        local sum = 0
        for i = 1, 20 do
            local p = clr.Bridge.Player('p' .. i, i)
            p.me = p
            p.formula = function(x) return p.number + x end
            p.scored.add(function() return p end)
            local list = clr.System.Collections.Generic.List(clr.System.Int32)()
            list.Add(p.Score(1))
            sum = sum + list[0] + (clr.Bridge.Money(1) + 1).cents + json.decode(json.encode({i}))[1]
            coroutine.wrap(function() p.scored.add(function() end) coroutine.yield(p) end)()
        end
        return sum, reported)"),
              "480, ");
}

/// The live objects, counted while the log writer is held: on its own thread it makes a file stream for each batch of
/// lines, such as those that earlier tests logged last.
int64_t LiveCountWithTheLogHeld() {
    GLog::SendLogBegin();
    const int64_t live = Object::LiveCount();
    GLog::SendLogEnd();
    return live;
}

TEST(ScriptStates, AHundredLeaveAsManyObjectsAsTwo) {
    const auto liveAfter = [](int states) {
        for (int i = 0; i < states; ++i)
            PlayOneState();
        return LiveCountWithTheLogHeld();
    };
    const int64_t afterTwo = liveAfter(2);
    EXPECT_EQ(liveAfter(98), afterTwo);
}

TEST(ScriptStatesThreads, TwoShareTheCaches) {
    const auto play = [] {
        for (int i = 0; i < 10; ++i)
            PlayOneState();
    };
    const std::jthread worker(play);
    play();
}

}
}
