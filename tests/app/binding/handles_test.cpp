#include "app/binding/fixtures.h"
#include "app/binding/invoke_session.h"
#include "app/binding/lua_table_utils.h"
#include "platform/lua/lua_api.h"
#include "support/uiworld_scripts.h"

#include <fmt/format.h>
#include <thread>

namespace qx::Vesper {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using Testing::RunUi;
using testing::ThrowsMessage;
using Testing::UiEnv;
using Testing::UiTable;

Ref<LuaFunction> Function(std::string_view source) {
    return RunUi("return " + std::string(source)).As<Ref<LuaFunction>>();
}

TEST(UiHandles, ReadsConvertAsFarAsTheyGo) {
    const auto table = UiTable("{digits = '12', word = 'x', five = 5, zero = 0, no = false, inner = {3, 4}, 'first'}");
    EXPECT_EQ(table->Get<int>("digits"), 12);
    EXPECT_EQ(table->Get<int>("word"), 0);
    EXPECT_EQ(table->Get<int>("inner"), 0);
    EXPECT_EQ(table->Get<std::string>("five"), "5");
    EXPECT_EQ(table->Get<std::string>(1), "first");
    EXPECT_EQ(table->Get<std::optional<std::string>>("inner"), std::nullopt);
    EXPECT_TRUE(table->Get<bool>("zero"));
    EXPECT_TRUE(table->ContainsKey("no"));
    EXPECT_FALSE(table->Get<LuaTable>("five"));
    EXPECT_THAT(table->Get<List<int>>("inner").Items(), ElementsAre(3, 4));
    EXPECT_EQ(table->Length(), 1);

    EXPECT_FALSE(table->ContainsKey("missing"));
    EXPECT_TRUE(table->Get("missing").IsNull());
    EXPECT_EQ(table->Get<std::optional<int>>("missing"), std::nullopt);
    EXPECT_THAT([&] { table->Get<int>("missing"); },
                ThrowsMessage<InvalidCastException>("can not assign nil to System.Int32"));
}

TEST(UiHandles, PathsMakeMissingStepsAndMetamethodsRun) {
    const auto table = UiEnv()->NewTable();
    table->SetInPath("a.b.c", 1.5);
    EXPECT_EQ(table->GetInPath<double>("a.b.c"), 1.5);
    EXPECT_FALSE(table->GetInPath<LuaFunction>("a.missing.further"));
    EXPECT_THROW(table->GetInPath<bool>("a.b.c.d"), InvalidCastException);
    EXPECT_THROW(table->SetInPath("a.b.c.d", 1), LuaException);
    EXPECT_THROW(table->Set(nullptr, 1), LuaException);

    table->SetMetaTable(UiTable("{__index = function(_, key) return key == 'ok' or error('refused', 0) end}"));
    EXPECT_TRUE(table->Get<bool>("ok"));
    EXPECT_THAT([&] { table->Get("bad"); }, ThrowsMessage<Exception>("get field [bad] error:refused"));
    EXPECT_THROW(table->SetMetaTable(nullptr), NullReferenceException);
    EXPECT_EQ(lua_gettop(UiEnv()->L()), Testing::restingHeight);
}

TEST(UiHandles, TraversalTestsOnlyTheKeys) {
    const auto table = UiTable("{'a', {}, x = 'b'}");
    std::string seen;
    table->ForEach<int, std::string>(
        [&](int key, const std::string& value) { seen += fmt::format("{}={};", key, value); });
    EXPECT_EQ(seen, "1=a;2=;");
    EXPECT_THAT(table->GetKeys<std::string>(), ElementsAre("x"));

    const auto rebuild = [&](const std::string& key, const Value&) {
        table->Set(key, nullptr);
        for (int index = 0; index < 64; ++index)
            table->Set(index + 0.5, index);
    };
    EXPECT_THROW(table->ForEach<std::string>(rebuild), LuaException);
    EXPECT_EQ(lua_gettop(UiEnv()->L()), Testing::restingHeight);
}

TEST(UiHandles, CallsGiveTheirResults) {
    const auto echo = Function("function(...) return ... end");
    EXPECT_FALSE(echo->Call());
    EXPECT_THAT(echo->Call({nullptr, 3}).Items(), ElementsAre(Value(), Value(3)));
    const std::array<const Type*, 2> types{nullptr, TypeOf<std::string>()};
    EXPECT_THAT(echo->Call(std::array<Value, 2>{1, 2}, types).Items(), ElementsAre(Value("1"), Value(2)));
    EXPECT_EQ(echo->Func<int>(), 0);
    // Floating numbers go to the script and come back as numbers; a text reads as the number it spells.
    EXPECT_THAT(
        (std::array{echo->Func<double>(2.5), echo->Func<double>(0.25F), echo->Func<double>(), echo->Func<double>("7")}),
        ElementsAre(2.5, 0.25, 0, 7));
    EXPECT_EQ(echo->Func<Engine::Vector3>(Engine::Vector3(1, 2, 3)), Engine::Vector3(1, 2, 3));
    EXPECT_EQ(echo->Cast<Delegate<std::string(int)>>()(7), "7");
    EXPECT_THAT([&] { echo->Cast<int>(); }, ThrowsMessage<InvalidOperationException>("Int32 is not a delegate type"));
    EXPECT_THROW(echo->Call(std::vector<Value>(100'000)), InvalidOperationException);

    const auto store = Function("function(value) stored = value end");
    const auto globals = UiEnv()->NewTable();
    store->SetEnv(globals);
    store->Action("kept");
    EXPECT_EQ(globals->Get<std::string>("stored"), "kept");
}

TEST(UiHandles, AValueIsReleasedByDisposalOrAtTheNextTick) {
    RunUi("watched = setmetatable({}, {__mode = 'v'}) a, b = {}, {} watched.a, watched.b = a, b");
    const auto globals = UiEnv()->Global();
    const auto disposed = globals->Get<LuaTable>("a");
    auto dropped = globals->Get<LuaTable>("b");
    EXPECT_TRUE(dropped->Equals(globals->Get("b")));
    EXPECT_FALSE(dropped->Equals(disposed));

    disposed->Dispose();
    disposed->Dispose();
    dropped = nullptr;
    EXPECT_THROW(disposed->Length(), NullReferenceException);
    RunUi("a, b = nil, nil collectgarbage() same(watched.a, nil) assert(watched.b)");
    UiEnv()->Tick();
    RunUi("collectgarbage() same(watched.b, nil)");
}

TEST(UiHandles, ModulesAreRequiredByValue) {
    Testing::PlaceScript("data.it's", "return {id = 3}");
    Testing::PlaceScript("data.Number", "return 3");
    UiEnv();
    EXPECT_EQ(LuaTableUtils::GetVesperTable("data.it's")->Get<int>("id"), 3);
    EXPECT_FALSE(LuaTableUtils::GetVesperTable("data.Number"));
    EXPECT_THAT([] { LuaTableUtils::GetVesperTable("x') error('injected"); },
                ThrowsMessage<LuaException>(HasSubstr("not found")));
    EXPECT_EQ(
        LuaTableUtils::GetVesperTable("sollic")->Get<Delegate<std::string(Ref<LuaTable>)>>("encode")(UiTable("{1, 2}")),
        "[1,2]");
}

TEST(UiHandlesThreads, OtherThreadsCallAndDropHandlesAfterErrors) {
    const auto add =
        Function("function(n) total = (total or 0) + n return {} end")->Cast<Delegate<Ref<LuaTable>(int)>>();
    EXPECT_THROW(RunUi("error 'first'"), LuaException);
    {
        const std::jthread worker([&] {
            for (int round = 0; round < 500; ++round)
                add(1);
        });
        for (int round = 0; round < 500; ++round) {
            add(1);
            UiEnv()->Tick();
        }
    }
    EXPECT_EQ(UiEnv()->Global()->Get<int>("total"), 1000);
}

}
}
