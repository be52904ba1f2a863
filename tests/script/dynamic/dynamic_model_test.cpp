/*
 * The layer under the script bridge is tested here directly from C++, without a Lua state:
 * wrapping and unwrapping values, truth, conversions, the order of overloads, and field access.
 * Small subclasses supply the least that the abstract types need. `Expando` joins a core value
 * with a `ListedFields`, and the helpers decide which of the two a read or write reaches, so the
 * tests look into both afterwards.
 */
#include "script/dynamic/bridge_subjects.h"
#include "script/dynamic/callables/clr_callable.h"
#include "script/dynamic/callables/generic_helper.h"
#include "script/dynamic/model/dynamic_helper.h"
#include "script/dynamic/model/expando.h"
#include "script/dynamic/types/wrappers.h"
#include "support/testing.h"

namespace qx {
namespace {

using namespace DynamicHelper;
using Bridge::Person;
using Bridge::Player;
using Bridge::Side;

// Overrides nothing, so that the tests see the answers of the base classes. Its name is also
// expected as the result of ToString.
class Unbound final : public NoBindingDynamic {};

Ref<BaseDynamic> SelfBound() {
    return New<Unbound>();
}

// Keeps its fields in memory. Dispose counts the calls and leaves the fields alone, so a test can
// still read them after a helper has disposed of the provider.
class ListedFields final : public BaseFieldsProvider {
public:
    void Dispose() override { ++disposals; }

    Dictionary<Value, Value> fields;
    int disposals = 0;

private:
    struct Walk final : FieldEnumerator {
        explicit Walk(const Value& fields)
            : entries(Cast<IDictionaryEnumerator>(fields.As<Ref<IDictionary>>()->GetEnumerator())) {}
        bool MoveNext() override { return entries->MoveNext(); }
        FieldPair Current() const override { return {entries->Key(), entries->Value()}; }
        Ref<IDictionaryEnumerator> entries;
    };

    Ref<FieldEnumerator> GetEnumeratorImp() override { return New<Walk>(fields); }
    // A missing key reads as null. That is not ambiguous, because SetValueImp removes a key that
    // is set to null and so never stores one.
    Value GetValueImp(const Value& key) override { return fields.GetOr(key, nullptr); }
    Value SetValueImp(const Value& key, const Value& value) override {
        if (value.IsNull())
            fields.Remove(key);
        else
            fields.Set(key, value);
        return true;
    }
};

// Members are public, and `extra` has its concrete type, so that tests can inspect the fields and
// the number of disposals, which IFieldsProvider's users would not see.
class Expando final : public BaseDynamic, public IExpando {
public:
    explicit Expando(Ref<BaseDynamic> core) : core(std::move(core)) {}
    const IExpando* AsExpando() const override { return this; }
    Ref<BaseDynamic> Core() const override { return core; }
    Ref<IFieldsProvider> Extra() override { return extra; }

    Ref<BaseDynamic> core;
    Ref<ListedFields> extra = New<ListedFields>();
};

TEST(DynamicModel, ServesOnlyIdentityAndEqualityByDefault) {
    const Testing::ConsoleCapture console;
    const Ref<BaseDynamic> value = SelfBound();
    EXPECT_EQ(value->UnaryOp("+").AsObject(), value.AsObject());
    EXPECT_EQ(value->BinaryOp("==", value), true);
    EXPECT_EQ(value->BinaryOp("==", SelfBound()), false);
    EXPECT_TRUE(value->UnaryOp("-").IsNull());
    EXPECT_EQ(console.Count("__unary-op(-) meta-method Not Implemented."), 1);
    EXPECT_THROW(value->GetFieldImp("x"), NotImplementedException);
    EXPECT_EQ(value->ToString(), "Unbound");

    EXPECT_TRUE(BaseDynamic::EitherEquals(nullptr, BaseDynamic::Empty().Get()));
    EXPECT_FALSE(BaseDynamic::EitherEquals(value.Get(), nullptr));
    EXPECT_EQ(BaseDynamic::Empty()->ToString(), "null");
}

TEST(DynamicModel, ASelfBoundValueIsFreedWithItsLastHolder) {
    // The temporary reference dies at the end of this statement. Had the object held a strong
    // reference to itself, Lock would still find it.
    const Weak<BaseDynamic> weak = SelfBound();
    EXPECT_FALSE(weak.Lock());
}

TEST(DynamicModel, WrapsByKindAndAsksInsertedEntriesFirst) {
    // An inserted wrapper stays for the rest of the process.
    Testing::InOwnProcess([&] {
        EXPECT_TRUE(TryCast<ClrTypeWrapper>(WrapDynamic(TypeOf<Player>())));
        EXPECT_TRUE(TryCast<ClrCallable>(WrapDynamic(Bridge::Overloads::Incrementer())));
        EXPECT_TRUE(TryCast<ClrObjectWrapper>(WrapDynamic("abc")));
        EXPECT_FALSE(WrapDynamic(nullptr));
        EXPECT_EQ(UnwrapDynamic(New<Expando>(WrapDynamic(7))), 7);
        EXPECT_TRUE(UnwrapDynamic(New<ClrObjectWrapper>(7, TypeOf<Player>())).IsNull());

        // The checks of the default wrappers must come before this: afterwards "abc" gets the
        // inserted wrapper, while 1, which the predicate turns down, still gets the default one.
        InsertWrapperFunc(
            {[](const Value& value) { return value.IsString(); }, [](const Value&) { return SelfBound(); }});
        EXPECT_TRUE(TryCast<Unbound>(WrapDynamic("abc")));
        EXPECT_TRUE(TryCast<ClrObjectWrapper>(WrapDynamic(1)));
    });
}

TEST(DynamicModel, Truth) {
    for (const Value& value : std::vector<Value>{nullptr, 0, "False", BaseDynamic::Empty(), WrapDynamic(0.0),
                                                 New<Expando>(BaseDynamic::Empty())})
        EXPECT_FALSE(ToBoolean(value)) << value.ToString();
    for (const Value& value : std::vector<Value>{0.5, " TRUE ", "abc", SelfBound(), WrapDynamic(New<Player>())})
        EXPECT_TRUE(ToBoolean(value)) << value.ToString();
}

// Halves go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. Numbers outside the target's
// range, such as 3e10 for int, and NaN give null. Text is stricter than numbers: "1.5" is not
// rounded but gives null.
TEST(DynamicModel, Conversions) {
    const std::tuple<Value, const Type*, Value> cases[] = {
        {2.5, TypeOf<int>(), 2},
        {3.5, TypeOf<int>(), 4},
        {3e10, TypeOf<int>(), nullptr},
        {std::nan(""), TypeOf<int>(), nullptr},
        {"12", TypeOf<int>(), 12},
        {"1.5", TypeOf<int>(), nullptr},
        {4.0, TypeOf<std::optional<int>>(), 4},
        {WrapDynamic(5.0), TypeOf<int>(), 5},
        {2.0, TypeOf<Side>(), Side::Away},
        {"Away", TypeOf<Side>(), Side::Away},
        {Side::Away, TypeOf<std::string>(), "Away"},
        {Side::Away, TypeOf<double>(), 2.0},
        {1.0, TypeOf<BaseDynamic>(), 1.0},
        {1.0, TypeOf<Player>(), nullptr},
    };
    for (const auto& [value, type, expected] : cases)
        EXPECT_EQ(ConvertType(value, type), expected) << value.ToString() << " to " << type->Name();

    // Enum names are matched with their case. ConvertType throws where none fits, and
    // ConvertTypeEx answers null for the same input.
    EXPECT_THROW(ConvertType("away", TypeOf<Side>()), ArgumentException);
    EXPECT_THROW(ConvertType(-1.0, TypeOf<Side>()), OverflowException);
    EXPECT_TRUE(ConvertTypeEx("away", TypeOf<Side>()).IsNull());
    EXPECT_EQ(ConvertTypeEx(WrapDynamic(Bridge::Money(9)), TypeOf<int>()), 9);
}

// Only the signs matter. A new pair must be one that both comparers tell apart, because a result
// of 0 fails either check.
TEST(DynamicModel, PlainAndGenericOverloadsSortInOppositeOrders) {
    const std::pair<Types, Types> firstAndSecond[] = {
        {{TypeOf<Person>()}, {TypeOf<Player>()}},
        {{TypeOf<int>()}, {TypeOf<double>()}},
        {{TypeOf<int>(), TypeOf<float>()}, {TypeOf<uint32_t>(), TypeOf<int64_t>()}},
    };
    for (const auto& [first, second] : firstAndSecond) {
        EXPECT_LT(Types::Compare(first, second), 0);
        EXPECT_GT(GenericHelper::CompareGenericParamTypes(first, second), 0);
    }
}

TEST(DynamicModel, ListsKeepTheirElementsBeyondTheInlineOnes) {
    ValueList list;
    // Element i is i characters long, so no two are equal and a lost or misplaced one shows up in
    // the comparison.
    for (int i = 0; i < 40; ++i)
        list.push_back(std::string(i, 'x'));
    const ValueList copy = list;
    const ValueList moved = std::move(list);
    ASSERT_EQ(moved.size(), 40U);
    EXPECT_TRUE(std::ranges::equal(copy, moved));
    EXPECT_EQ(moved[39].AsString().size(), 39U);
}

TEST(DynamicModel, FieldViewsHandOutOnlyDynamicValuesWhereTheyAreUntyped) {
    const Ref<ListedFields> view = New<ListedFields>();
    for (const int key : {1, 2, 3})
        view->Set(key, key * 10);
    // The key exists, so the call succeeds, but 10 is not a dynamic value and comes out as null.
    // The old text proves that the output is overwritten.
    Value value = "stale";
    EXPECT_TRUE(view->TryGetValue(1, value));
    EXPECT_TRUE(value.IsNull());

    std::array<FieldPair, 3> copied;
    view->CopyTo(copied, 2);
    EXPECT_TRUE(copied[1].key.IsNull());
    EXPECT_EQ(copied[2].value, 30);

    // 11 is not a dynamic value either, so it arrives as null, and setting null removes key 1.
    view->SetUntyped(1, 11);
    EXPECT_THAT(view->Keys().Items(), testing::ElementsAre(2, 3));
    view->Clear();
    EXPECT_EQ(view->Count(), 0);
}

// "name" is already an extra field, so the 9 replaces it there and the player's own name stays
// empty. "number" is not, so it reaches the player. "unknown" fits neither and becomes a new extra
// field.
TEST(DynamicModel, ExistingExtraFieldsComeBeforeTheCoreAndNewOnesAfterIt) {
    const Ref<Player> player = New<Player>();
    const Ref<Expando> expando = New<Expando>(WrapDynamic(player));
    expando->extra->Set("name", WrapDynamic("old"));
    for (const char* key : {"name", "number", "unknown"})
        EXPECT_TRUE(ExpandoHelper::SetField(expando.Get(), key, WrapDynamic(9)));

    EXPECT_EQ(player->name, "");
    EXPECT_EQ(player->number, 9);
    EXPECT_THAT(expando->extra->Keys().Items(), testing::ElementsAre("name", "unknown"));
    EXPECT_EQ(UnwrapDynamic(ExpandoHelper::GetField(expando.Get(), "name")), 9);
    EXPECT_THROW(ExpandoHelper::GetField(expando.Get(), "Broken"), InvalidOperationException);
    // Three writes and two reads make five, so the provider is disposed of even when the getter of
    // "Broken" throws.
    EXPECT_EQ(expando->extra->disposals, 5);
}

}
}
