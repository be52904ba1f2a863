/*
 * Checks that a patch set in a constructor's slot runs on the object being made. The first test
 * walks the registry's types: for each constructor of a patchable type that it does not skip, it
 * sets a CountingPatch, builds an object, clears the slot and compares the patch's count and
 * receiver with the result. The second puts a patch in from a script and takes it out again, to
 * see that only the object made in between is changed.
 */
#include "match/hud/state/state_records.h"
#include "platform/engine/scene/component.h"
#include "platform/engine/scene/scene_object.h"
#include "platform/runtime/reflection/members.h"
#include "platform/runtime/reflection/registry.h"
#include "support/testing.h"
#include "support/uiworld_scripts.h"

#include <fmt/format.h>

namespace qx {
namespace {

struct CountingPatch final : Object, IPatch {
    Value RunPatch(const Method& method, std::span<Value> args) override {
        ++calls;
        // The receiver comes first and the declared parameters after it, so a constructor with two
        // parameters gets three values.
        EXPECT_EQ(args.size(), method.Parameters().size() + 1);
        receiver = args.empty() ? nullptr : args[0].AsObject();
        return {};
    }

    int calls = 0;
    // Compared by address only; it holds no reference and does not keep the object alive.
    const Object* receiver = nullptr;
};

/// Every class that scripts may patch in the views', the manual operation's and the chat's code: most of them declare
/// no constructor, and the compiler's one has its slot too. The models are built from the match's tables, and their
/// constructors are tested with those.
TEST(PatchableConstructors, EachConstructorRunsItsPatchOnceOnTheWholeObject) {
    int checked = 0;
    for (const Type* type : Registry::AllTypes()) {
        if (!type->IsPatchable() || type->Namespace() == "CoreGame.UI.Models" || type->Namespace() == "ActionLayer")
            continue;
        SCOPED_TRACE(type->FullName());
        for (int overload = 0; const Method* constructor : type->Members().constructors) {
            ASSERT_TRUE(constructor->Slot());
            // The number in the slot's name follows the order of the constructors in the list:
            // _c__Hotfix0_ctor for the first, _c__Hotfix1_ctor for the second.
            EXPECT_EQ(constructor->SlotName(), fmt::format("_c__Hotfix{}_ctor", overload++));
            std::vector<Value> args;
            for (const Parameter& parameter : constructor->Parameters())
                args.push_back(parameter.type->DefaultValue());
            const Ref<CountingPatch> patch = New<CountingPatch>();
            constructor->Slot()->Set(patch);
            Value made;
            if (type->IsSubclassOf(TypeOf<Engine::Component>())) {
                // On an inactive object it does not wake.
                const Ref<Engine::SceneObject> holder = New<Engine::SceneObject>();
                holder->SetActive(false);
                made = Value(Ref<Object>(holder->AddComponent(type)));
            } else {
                made = constructor->InvokeStatic(args);
            }
            // The slot belongs to the registry's method and outlives this loop, so a patch left in
            // it would run on objects made later too.
            constructor->Slot()->Set(nullptr);
            EXPECT_EQ(patch->calls, 1);
            EXPECT_EQ(patch->receiver, made.AsObject());
            ++checked;
        }
    }
    // Without a floor the test would also pass if the filter above let no type through.
    EXPECT_GE(checked, 100);
}

TEST(PatchableConstructors, AScriptExtendsTheConstructorOfAClassThatDeclaresNone) {
    const Value patched = Testing::RunUi(R"(
        local Weather = CS.CoreGame.UI.Views.Weather
        vesper.hotfix(Weather, ".ctor", function(self) self.Name = "patched " .. self.Name end)
        local weather = Weather()
        vesper.hotfix(Weather, ".ctor", nil)
        same(Weather().Name, "")
        return weather
    )");
    EXPECT_EQ(patched.As<Ref<CoreGame::UI::Views::Weather>>()->Name, "patched ");
    EXPECT_EQ(New<CoreGame::UI::Views::Weather>()->Name, "");
}

}
}
