/*
 * Looks types up at run time, by name or through TypeOf, and constructs, reads, writes and calls
 * them through type-erased values, mostly with the classes of the fixtures. The later tests put
 * patches into the slots of those classes and watch calls and constructions go to them. A slot
 * belongs to the class and not to an object, so a patch acts on every later call until it is
 * replaced or cleared. Arguments travel as a span of values that the callee may write to, which is
 * how out parameters come back.
 */
#include "fixtures.h"
#include "platform/runtime/reflection/registry.h"
#include "support/testing.h"

#include <fmt/format.h>

#include <thread>

namespace qx {
namespace {

using namespace Fixtures;

// The name must be that of a visible method of self's run-time type, as the lookup's result is not
// checked. args is a copy, so what the method writes to an out parameter is lost here. For a
// static method, self serves to find the type.
Value Call(Value self, std::string_view name, std::vector<Value> args = {}) {
    return self.GetType()->FindMethod(name)->Invoke(self, args);
}

TEST(Registry, AMarkedClassIsFoundConstructedAndCalled) {
    const Type* type = Type::GetType("Fixtures.Player");
    ASSERT_EQ(type, TypeOf<Player>());
    EXPECT_EQ(type->BaseType(), TypeOf<Person>());
    EXPECT_TRUE(TypeOf<INamed>()->IsAssignableFrom(type));

    std::array<Value, 1> name{"Ada"};
    // Only the name is given, so the second parameter takes its default, which the next line sees
    // as Right.
    Value player = type->Members().constructors[1]->InvokeStatic(name);
    EXPECT_EQ(type->FindField("foot")->Get(player), Value(Foot::Right));
    // A fractional number is cut, not rounded: 31.9 is stored as 31.
    type->FindField("age")->Set(player, 31.9);
    EXPECT_EQ(player.As<Ref<Player>>()->age, 31);
    EXPECT_EQ(type->FindProperty("Name")->getter->Invoke(player, {}), Value("Ada"));
    // Found on the base and called on a Player, the method still dispatches to the override.
    EXPECT_EQ(TypeOf<Person>()->FindMethod("Greet")->Invoke(player, {}), Value("hi"));
    EXPECT_EQ(TypeOf<INamed>()->FindProperty("Title")->getter->Invoke(player, {}), Value("person"));

    // half comes in as null, since it is only written. After the call the span holds 9, then 4 for
    // half, then 5 for calls, which came in as 4.
    std::array<Value, 3> args{9, nullptr, 4};
    EXPECT_EQ(type->FindMethod("Split")->Invoke(player, args), Value(false));
    EXPECT_THAT(args, testing::ElementsAre(9, 4, 5));
}

TEST(Registry, VisibilityFollowsAccessAndInheritance) {
    const Type* type = TypeOf<Player>();
    // Person's static method is not visible through Player unless any access is asked for.
    EXPECT_EQ(type->FindMethod("Count"), nullptr);
    EXPECT_NE(type->FindMethod("Count", Type::Access::Any), nullptr);
    EXPECT_EQ(type->FindField("secret"), nullptr);
    EXPECT_NE(type->FindField("secret", Type::Access::Any), nullptr);
    EXPECT_EQ(type->FindField("notForScripts", Type::Access::Any), nullptr);
    // A standard container reads as a copy in a collection.
    const Field* tallies = type->FindField("tallies", Type::Access::Any);
    ASSERT_TRUE(tallies);
    Value player = New<Player>();
    EXPECT_EQ(tallies->Get(player).As<List<int>>().Items(), (std::vector<int>{1, 2}));
    // The container is replaced as a whole, not added to: one item is left of the former two.
    tallies->Set(player, Value::From(List<int>{4}));
    EXPECT_EQ(tallies->Get(player).As<List<int>>().Count(), 1);
    const Field* scores = type->FindField("scores", Type::Access::Any);
    ASSERT_TRUE(scores);
    EXPECT_EQ((scores->Get(player).As<Dictionary<std::string, int>>()["goals"]), 3);
    scores->Set(player, Value::From(Dictionary<std::string, int>{{"saves", 2}}));
    const auto stored = scores->Get(player).As<Dictionary<std::string, int>>();
    EXPECT_EQ(stored.Count(), 1);
    EXPECT_EQ(stored["saves"], 2);
    // A weak reference reads as its object while that lives, and a store does not keep the object alive.
    const Field* mentor = type->FindField("mentor", Type::Access::Any);
    ASSERT_TRUE(mentor);
    EXPECT_TRUE(mentor->Get(player).IsNull());
    Ref<Person> coach = New<Person>();
    mentor->Set(player, Value(Ref<Object>(coach)));
    EXPECT_EQ(mentor->Get(player).As<Ref<Person>>(), coach);
    // Drops the last strong reference. Had the field or the value stored through it kept one, the
    // next read would still find the object.
    coach = nullptr;
    EXPECT_TRUE(mentor->Get(player).IsNull()) << "the mentor is gone";
    EXPECT_TRUE(TypeOf<Person>()->FindField("Oldest")->IsReadOnly());
    // The override and the method that it overrides count as one.
    EXPECT_EQ(std::ranges::count(type->AllMethods(), "Greet", &Method::Name), 1);
    EXPECT_EQ(Type::GetType("Fixtures.Person+Mood"), Type::GetType("Fixtures.Person.Mood"));
    EXPECT_EQ(Type::GetType("Fixtures.Person.Greeting"), TypeOf<Person::Greeting>());
    // Mood and Greeting.
    EXPECT_EQ(TypeOf<Person>()->NestedTypes().size(), 2U);
}

TEST(Registry, AClassShowsTheOverloadsOfItsBaseThatItHidesInCpp) {
    const Type* type = TypeOf<KeeperTrainer>();
    const auto overloads = [&](std::string_view name) {
        std::vector<std::string> found;
        // Goes through the class's own member list, where inherited overloads appear beside the
        // declared ones and are marked here, so that the expectations can tell them apart.
        for (const Method* method : type->Members().methods)
            if (method->Name() == name)
                found.push_back(method->ToString() + (method->IsInherited() ? " inherited" : ""));
        return found;
    };
    EXPECT_THAT(overloads("Drill"), testing::UnorderedElementsAre("String Drill()", "String Drill(Int32) inherited"));
    EXPECT_THAT(overloads("Sessions"),
                testing::UnorderedElementsAre("Int32 Sessions(Boolean)", "Int32 Sessions() inherited",
                                              "Int32 Sessions(Int32) inherited"));
    Value trainer = New<KeeperTrainer>();
    std::vector<Value> minutes{20};
    for (const Method* method : type->Members().methods) {
        if (method->Name() == "Drill")
            EXPECT_EQ(method->Invoke(trainer, method->Parameters().empty() ? std::span<Value>() : minutes),
                      Value(method->IsInherited() ? "20 minutes" : "dives"));
    }
    // Two and not three: the override takes the place of the base's Drill().
    EXPECT_EQ(std::ranges::count(type->AllMethods(), "Drill", &Method::Name), 2);
    // Trainer's own call still dispatches to the override.
    EXPECT_EQ(TypeOf<Trainer>()->FindMethod("Drill")->Invoke(trainer, {}), Value("dives"));
}

TEST(Registry, AStaticValueThatAFunctionGivesIsAFieldOfTheClass) {
    const Type* type = TypeOf<KeeperTrainer>();
    EXPECT_EQ(type->FindMethod("Best"), nullptr);
    EXPECT_EQ(type->FindMethod("Current"), nullptr);
    const Field* best = type->FindField("Best");
    ASSERT_TRUE(best);
    // Best cannot be set, yet it is no constant, because a function gives its value; Oldest, a
    // constexpr member, is one.
    EXPECT_TRUE(best->IsStatic() && best->IsReadOnly() && !best->IsConstant());
    // A static field needs no object, so an empty value stands in its place.
    Value none;
    EXPECT_EQ(best->Get(none).As<Score>().scorer, "Ada");
    EXPECT_THROW(best->Set(none, Value::From(Score{})), InvalidOperationException);

    const Field* current = type->FindField("current");
    ASSERT_TRUE(current);
    EXPECT_TRUE(current->Get(none).IsNull());
    const Ref<KeeperTrainer> appointed = New<KeeperTrainer>();
    KeeperTrainer::Appoint(appointed);
    // The function is asked at each read: the same field gave null before the appointment and
    // gives the trainer now.
    EXPECT_EQ(current->Get(none), Value(appointed));
    // The static reference would otherwise keep the trainer alive after the test.
    KeeperTrainer::Appoint(nullptr);
    EXPECT_TRUE(TypeOf<Person>()->FindField("Oldest")->IsConstant());
}

TEST(Registry, MisuseRaises) {
    const Method* greet = TypeOf<Player>()->FindMethod("Greet");
    // Nothing, a number and an object of the base class: none of them is a Player, on which the
    // method was found.
    for (Value wrong : {Value(), Value(5), Value(New<Person>())})
        EXPECT_THROW(greet->Invoke(wrong, {}), Exception);
    // Split has three parameters, and out parameters need their place in the arguments too.
    EXPECT_THROW(Call(New<Player>(), "Split", {1}), ArgumentException);
    EXPECT_THROW(Call(New<Player>(), "set_Name", {New<Person>()}), InvalidCastException);
    EXPECT_THROW(TypeOf<INamed>()->CreateInstance(), InvalidOperationException);
    // Brackets alone, an array of an unknown type, type arguments for a type that takes none, and
    // a nullable of a type that is not a plain value: each gives null rather than an error.
    for (const char* name :
         {"", "Nothing", "[]", "Nothing[]", "System.Int32[System.Int32]", "System.Nullable`1[System.String]"})
        EXPECT_EQ(Type::GetType(name), nullptr) << name;
}

TEST(Registry, StructuresAreValuesWithOperators) {
    Value score = Value::From(Score{1, "Ada"});
    // Copies the structure itself. AddGoal then takes score to 2 while copy stays at 1, so copy +
    // 1 equals score.
    const Value copy = score;
    TypeOf<Score>()->FindMethod("AddGoal")->Invoke(score, {});
    EXPECT_EQ(score.As<Score>().goals, 2);
    EXPECT_EQ(Call(copy, "op_Addition", {copy, 1}), score);
    EXPECT_EQ(Call(copy, "op_Explicit", {copy}), Value(1));
    // An empty value reads as a default structure, where a class would give a null reference.
    EXPECT_EQ(Value().As<Score>().goals, 0);
}

TEST(Registry, CollectionsOfAnyTypeAreMadeAtRunTime) {
    const Value shirts = Type::GetType("System.Collections.Generic.List`1[System.Int32]")->CreateInstance();
    // The 7.0 is converted to the list's element type.
    Call(shirts, "Add", {7.0});
    const auto player = New<Player>();
    Value self = player;
    TypeOf<Player>()->FindField("shirts")->Set(self, shirts);
    // The field holds the same list as shirts, not a copy, so this 9 is the second item that
    // shirts counts.
    player->shirts.Add(9);
    EXPECT_EQ(Call(shirts, "get_Count"), Value(2));

    const Value byFoot =
        Type::GetType("System.Collections.Generic.Dictionary`2[Fixtures.Foot,Fixtures.Score[]]")->CreateInstance();
    Call(byFoot, "Add", {Foot::Left, NewArray(TypeOf<Score>(), 2)});
    EXPECT_THROW(Call(byFoot, "Add", {Foot::Right, "text"}), InvalidCastException);
    // The refused Add must not have left its key behind.
    EXPECT_THROW(Call(byFoot, "get_Item", {Foot::Right}), KeyNotFoundException);
    const Value entries = Call(byFoot, "GetEnumerator");
    // The enumerator starts before the first entry, so it has to be moved once before Current is
    // read.
    ASSERT_EQ(Call(entries, "MoveNext"), Value(true));
    EXPECT_EQ(Call(Call(entries, "get_Current"), "get_Key"), Value(Foot::Left));

    // An array of plain strings is taken where the parameter's items are optional, and both count
    // as present.
    EXPECT_EQ(Call(self, "CountPresent", {Array<std::string>{"a", "b"}}), Value(2));
    EXPECT_THROW(NewArray(TypeOf<int>(), -1), OverflowException);
    EXPECT_THROW(NewArray(TypeOf<Value>(), INT_MAX), OutOfMemoryException);
    // An array has the list's methods, but its length is fixed.
    EXPECT_THROW(NewArray(TypeOf<int>(), 1)->Add(1), NotSupportedException);
}

TEST(Registry, GenericMethodsCloseOverTheirInstances) {
    const Method* open = TypeOf<Player>()->FindMethod("FirstOf");
    // In the open method the parameter is an array whose element type is still the placeholder T.
    EXPECT_TRUE(open->Parameters()[0].type->GetElementType()->IsGenericParameter());
    std::array<Value, 1> args{Array<std::string>{"a", "b"}};
    EXPECT_THROW(open->InvokeStatic(args), InvalidOperationException);
    EXPECT_EQ(open->MakeGeneric(std::array{TypeOf<std::string>()})->InvokeStatic(args), Value("a"));
    // Only the instances that the declaration names exist at run time, int and std::string; for
    // float there is none to give.
    EXPECT_EQ(open->MakeGeneric(std::array{TypeOf<float>()}), nullptr);
}

TEST(Registry, EventsAddAndRemoveByTargetAndMethod) {
    const auto person = New<Person>();
    const List<int> heard;
    // A local class cannot use the test's own variables, so it has a list of its own, which is set
    // below to the same list.
    struct Listener : Object {
        void Hear(int age) { heard.Add(age); }
        List<int> heard;
    };
    const auto listener = New<Listener>();
    listener->heard = heard;
    Call(person, "add_Aged", {Action<int>(listener, &Listener::Hear)});
    person->Aged += [&](int age) { heard.Add(-age); };
    person->Aged.Raise(1);
    // This is a new Action, not the one that was added. It is found because its target and method
    // are equal, and the lambda stays: 1 and -1 from the first raise, only -2 from the second.
    Call(person, "remove_Aged", {Action<int>(listener, &Listener::Hear)});
    person->Aged.Raise(2);
    EXPECT_THAT(heard.Items(), testing::ElementsAre(1, -1, -2));
    EXPECT_THROW(Call(person, "add_Aged", {Action<float>([](float) {})}), InvalidCastException);
}

// Lets a test give a patch as a function. The method that was called is not passed on, so one
// function serves one slot.
class Patch final : public Object, public IPatch {
public:
    explicit Patch(std::function<Value(std::span<Value>)> run) : run(std::move(run)) {}
    Value RunPatch(const Method&, std::span<Value> args) override { return run(args); }

private:
    std::function<Value(std::span<Value>)> run;
};

// Serves Referee alone, and the slot must exist. Overloads are numbered in the order of
// declaration: __Hotfix0_Judge is Judge(int), __Hotfix1_Judge the one with the foul.
void Install(std::string_view slot, std::function<Value(std::span<Value>)> run) {
    TypeOf<Referee>()->FindPatchable(slot)->Slot()->Set(New<Patch>(std::move(run)));
}

TEST(PatchSlots, ReplaceEachOverloadUntilCleared) {
    const auto referee = New<Referee>();
    int severity = 0;
    EXPECT_EQ(referee->Judge(5), "play on");
    // args[0] is the object and args[1] the minute. The other overload has a slot of its own, so
    // Judge("dive", severity) still gives "warning".
    Install("__Hotfix0_Judge", [&](std::span<Value> args) { return args[0] == referee ? args[1].ToString() : ""; });
    EXPECT_EQ(referee->Judge(5), "5");
    EXPECT_EQ(referee->Judge("dive", severity), "warning");

    // The comma runs the assignment to severity first and then returns an empty value, which the
    // caller gets as nullopt.
    Install("__Hotfix1_Judge", [](std::span<Value> args) { return args[2] = 3, Value(); });
    Install("__Hotfix0_Whistle", [](std::span<Value>) { return Value(); });
    // A static method has no object to pass, so its patch gets no arguments. Unpatched, Chief()
    // gives null, so any person at all shows that the patch ran.
    Install("__Hotfix0_get_Chief", [](std::span<Value> args) { return args.empty() ? New<Player>() : nullptr; });
    EXPECT_EQ(referee->Judge("dive", severity), std::nullopt);
    EXPECT_EQ(severity, 3);
    referee->Whistle();
    EXPECT_EQ(referee->cards, 0);
    EXPECT_TRUE(Referee::Chief());

    // Empties the slots while the locals that the patches refer to are still there.
    PatchSlot::ClearAll();
    EXPECT_EQ(referee->Judge(5), "play on");
}

TEST(PatchSlots, AConstructorsPatchGetsTheWholeObjectAndMayKeepItAndFail) {
    Ref<Referee> kept;
    Install("_c__Hotfix1_ctor", [&](std::span<Value> args) -> Value {
        // Takes a strong reference before throwing, so the object outlives the failed
        // construction. Its cards are 2 afterwards: the constructor's own assignment is not
        // skipped.
        kept = args[0].As<Ref<Referee>>();
        throw InvalidOperationException();
    });
    // Uses the constructor without parameters, whose slot 0 is empty.
    EXPECT_NO_THROW(New<Referee>());
    EXPECT_THROW(New<Referee>(2), InvalidOperationException);
    EXPECT_EQ(kept->cards, 2);
}

TEST(PatchSlots, AConstructorThatTheCompilerWritesHasASlotThatNewConsultsBasesFirst) {
    std::vector<std::string> seen;
    const auto install = [&](const Type* type, const std::string& name) {
        const Method* constructor = type->FindPatchable("_c__Hotfix0_ctor");
        ASSERT_TRUE(constructor) << type->FullName();
        // name is copied because the patch outlives this call; seen is referred to, as all patches
        // write to the same list.
        constructor->Slot()->Set(New<Patch>([&seen, name](std::span<Value> args) {
            const auto linesman = args[0].As<Ref<Linesman>>();
            // Notes the flags before adding 10, so the text tells how many patches ran earlier: 1
            // for none, 11 for one.
            seen.push_back(fmt::format("{} {}", name, linesman->flags));
            linesman->flags += 10;
            return Value();
        }));
    };
    install(TypeOf<Linesman>(), "base");
    EXPECT_EQ(New<Linesman>()->flags, 11);
    EXPECT_EQ(TypeOf<Linesman>()->CreateInstance().As<Ref<Linesman>>()->flags, 11);
    install(TypeOf<AssistantLinesman>(), "derived");
    const auto assistant = New<AssistantLinesman>();
    // The base's patch takes flags from 1 to 11, then the derived one to 21.
    EXPECT_EQ(assistant->flags, 21);
    EXPECT_EQ(assistant->offsides, 2);
    // The first two entries come from New() and CreateInstance() on the base, the last two from
    // the one assistant.
    EXPECT_THAT(seen, testing::ElementsAre("base 1", "base 1", "base 1", "derived 11"));
    seen.clear();
    install(TypeOf<ChiefLinesman>(), "declared");
    // The base's patch is still in place and runs here too, but the one for AssistantLinesman
    // belongs to another class and does not.
    EXPECT_EQ(New<ChiefLinesman>()->flags, 21);
    EXPECT_THAT(seen, testing::ElementsAre("base 1", "declared 11"));

    // A class whose own line consults its slot has it run once, not again by New().
    int runs = 0;
    TypeOf<FourthOfficial>()->FindPatchable("_c__Hotfix0_ctor")->Slot()->Set(New<Patch>([&](std::span<Value> args) {
        // Adds 1 for each run, since the constructor has set boards by then. Two objects give 2; a
        // second consultation by New() would give 4.
        runs += args[0].As<Ref<FourthOfficial>>()->boards;
        return Value();
    }));
    New<FourthOfficial>();
    New<FourthOfficial>();
    EXPECT_EQ(runs, 2);

    PatchSlot::ClearAll();
    seen.clear();
    EXPECT_EQ(New<AssistantLinesman>()->flags, 1);
    EXPECT_THAT(seen, testing::IsEmpty());
}

TEST(RegistryThreads, TypesAndMembersAppearOnceForAllThreads) {
    // One list for each thread, so they need no lock among themselves.
    std::array<std::vector<const Type*>, 4> seen;
    {
        std::vector<std::jthread> threads;
        threads.reserve(seen.size());
        for (auto& own : seen)
            threads.emplace_back([&own] {
                for (const Type* type :
                     {TypeOf<Player>(), TypeOf<Score>(), TypeOf<Foot>(), TypeOf<List<Ref<Person>>>()})
                    own.push_back(type->MakeArrayType()->Members().constructors[0]->ReturnType());
            });
    }
    // Compares addresses: an array type that two threads had each made for themselves would differ
    // here. The block above has joined the threads by now.
    EXPECT_THAT(seen, testing::Each(seen[0]));
}

}
}
