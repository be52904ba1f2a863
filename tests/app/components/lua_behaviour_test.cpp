#include "app/components/event_triggers.h"
#include "app/components/lua_behaviour_forwarders.h"
#include "support/frames.h"
#include "support/uiworld_scripts.h"

namespace qx {
namespace {

using namespace Engine;
using Testing::PlaceScript;
using Testing::RunFrames;
using Testing::RunUi;

/// "view" notes every call with its component's name, and inherits all its functions.
class BoundScripts : public testing::Test {
protected:
    BoundScripts() {
        PlaceScript("preinit", R"(
            calls = {}
            behaviour = {getmt = function(module) return function(_, key) return module[key] end end}
        )");
        PlaceScript("view", R"(
            return setmetatable({}, {__index = function(_, name)
                if name == "missing" then return nil end
                return function(self, argument)
                    calls[#calls + 1] = self.___cs.name .. "." .. name
                    last = {self = self, argument = argument}
                    return name
                end
            end})
        )");
    }

    /// On an inactive scene object.
    static Ref<LuaBehaviour> Bind(const std::string& name, const std::string& module = "view") {
        const Ref<SceneObject> object = New<SceneObject>(name);
        object->SetActive(false);
        const Ref<LuaBehaviour> bound = object->AddComponent<LuaBehaviour>();
        bound->InitLuaPath = module;
        return bound;
    }

    template <class T>
    static Ref<T> AddForwarder(const Ref<LuaBehaviour>& bound) {
        const Ref<T> forwarder = bound->sceneObject()->AddComponent<T>();
        forwarder->luaBehaviour = bound;
        return forwarder;
    }

    static std::string TakeCalls() {
        return RunUi("local text = table.concat(calls, ' ') calls = {} return text").AsString();
    }
};

TEST_F(BoundScripts, AParentInitialisesItsSubtreeAndEndsItInOrder) {
    const auto parent = Bind("parent"), shown = Bind("shown"), hidden = Bind("hidden");
    shown->transform()->SetParent(parent->transform());
    hidden->transform()->SetParent(parent->transform());
    shown->sceneObject()->SetActive(true);
    parent->sceneObject()->SetActive(true);
    EXPECT_EQ(TakeCalls(), "parent.ctor shown.ctor hidden.ctor");
    RunFrames(2);
    EXPECT_EQ(TakeCalls(), "parent.start shown.start");

    EngineObject::DestroyImmediate(parent->sceneObject());
    EXPECT_EQ(TakeCalls(), "parent.onDestroy parent._onDestroy shown.onDestroy shown._onDestroy "
                           "hidden.onDestroy hidden._onDestroy");
    EXPECT_FALSE(hidden->lua());
    EXPECT_FALSE(parent->CallLuaFunc("refresh"));
}

TEST_F(BoundScripts, TheInstanceHasItsExtraValuesAndTakesCalls) {
    const auto bound = Bind("card");
    const Ref<SceneObject> gone = New<SceneObject>("gone");
    bound->AddExVal("style.size", "007");
    bound->AddExVal("icon", gone);
    EngineObject::DestroyImmediate(gone);
    bound->Init();
    EXPECT_EQ(bound->CallLuaFunc("refresh", {5, "x"})[0], Value("refresh"));
    RunUi(R"(
        same(last.self.___ex.style.size, 7) same(last.argument.Length, 2) same(last.argument[1], "x")
        assert(CS.is(last.self.___ex.icon, CS.LuaBehaviour.NotAvailableExVal)) same(last.self.___ex.icon.Index, 1)
        same(last.self.___cs.lua, last.self) same(last.self.___cs:CallLuaFunc "missing", nil)
    )");
    EXPECT_FALSE(Clone(bound)->lua());
}

TEST_F(BoundScripts, AModuleThatGivesNoTableLeavesTheComponentUnbound) {
    PlaceScript("number", "return 5");
    const auto bound = Bind("card", "number");
    bound->Init();
    EXPECT_FALSE(bound->lua());
    bound->InitLuaPath = "view' os.exit(1) --";
    EXPECT_THROW(bound->Init(), Vesper::LuaException);
    bound->InitLuaPath = "view";
    bound->Init();
    EXPECT_EQ(TakeCalls(), "card.ctor");
}

TEST_F(BoundScripts, ALimitedPackHoldsTheEnvironmentBack) {
    Vesper::UiWorld::Connect([] { return true; });
    const auto bound = Bind("card");
    bound->Init();
    EXPECT_FALSE(bound->lua() || LuaBehaviour::luaEnv());
    LuaBehaviour::SplitLimitUnZipResOnComplete();
    bound->Init();
    EXPECT_EQ(TakeCalls(), "card.ctor");
}

TEST_F(BoundScripts, AFailedPreinitIsTriedAgainInANewEnvironment) {
    PlaceScript("preinit", "error 'not yet'");
    EXPECT_THROW(LuaBehaviour::luaEnv(), Vesper::LuaException);
    const Ref<Vesper::LuaEnv> first = LuaBehaviour::luaEnv();
    PlaceScript("preinit", R"(
        behaviour = {getmt = function() return function() end end}
        local early = CS.Engine.SceneObject():AddComponent(typeof(CS.LuaBehaviour))
        early.InitLuaPath = "view" early:Init() assert(early.lua)
    )");
    Bind("card")->Init();
    EXPECT_TRUE(first && first != LuaBehaviour::luaEnv());
}

TEST_F(BoundScripts, TheEnvironmentTicksOnceASecondOfGameTime) {
    // The ticks keep to the game time since the process started.
    Testing::InOwnProcess([&] {
        Bind("holder", "")->sceneObject()->SetActive(true);
        RunUi("watched = setmetatable({{}}, {__mode = 'v'}) return watched[1]");
        Testing::RunSeconds(0.9);
        RunUi("collectgarbage() assert(watched[1])");
        Testing::RunSeconds(0.2);
        RunUi("collectgarbage() same(watched[1], nil)");
    });
}

TEST_F(BoundScripts, ACoroutineWaitsForWhatItYields) {
    const auto bound = Bind("card");
    constexpr std::string_view start = R"(
        local Resume = coroutine.wrap(function()
            step = 1 coroutine.yield(CS.array {true, true})
            step = 2 coroutine.yield(CS.Engine.WaitForSeconds(1))
            step = 3
        end)
        return (...):BehavCoroutine {Resume = Resume}
    )";
    EXPECT_TRUE(RunUi(start, {bound}).IsNull());
    bound->sceneObject()->SetActive(true);
    const auto running = RunUi(start, {bound}).As<Ref<RunningRoutine>>();
    RunFrames(1);
    RunUi("same(step, 1)");
    RunFrames(20);
    RunUi("same(step, 2)");
    RunFrames(20);
    EXPECT_TRUE(running->isDone());
}

TEST_F(BoundScripts, ForwardersPassTheFrameCallsOn) {
    const auto bound = Bind("card");
    const auto enable = AddForwarder<LuaBehaviourEnable>(bound);
    AddForwarder<LuaBehaviourLateUpdate>(bound);
    AddForwarder<LuaBehaviourUpdate>(bound);
    const auto unset = bound->sceneObject()->AddComponent<LuaBehaviourUpdate>();
    bound->sceneObject()->SetActive(true);
    RunFrames();
    unset->luaBehaviour = bound;
    enable->enabled(false);
    RunFrames();
    EXPECT_EQ(TakeCalls(), "card.ctor card.onEnable card.start card.update card.lateUpdate card.onDisable "
                           "card.update card.lateUpdate");
}

TEST_F(BoundScripts, EveryTriggerCallsItsFunctionWhileItsScriptLives) {
    const auto bound = Bind("card");
    bound->sceneObject()->SetActive(true);
    const auto animation = AddForwarder<VesperAnimationEvent>(bound);
    const auto late = bound->sceneObject()->AddComponent<VesperExt::VesperEventTriggerPointerClick>();
    RunUi(R"(
        triggers = {}
        for name in ([[BeginDrag Cancel CollisionEnter Deselect Drag Drop EndDrag InitializePotentialDrag Move PointerClick
                       PointerDown PointerEnter PointerExit PointerUp Scroll Select Submit UpdateSelected]]):gmatch "%a+" do
            triggers[name] = (...).sceneObject:AddComponent(typeof(CS.VesperExt["VesperEventTrigger" .. name]))
            triggers[name].luaBehaviour = ...
        end
    )",
          {bound});
    RunFrames();
    RunUi(R"(
        for name, trigger in pairs(triggers) do
            trigger["On" .. name](trigger, nil)
            same(calls[#calls], "card.on" .. name)
        end
        triggers.CollisionEnter:OnCollisionEnter()
        same(last.argument.name, "card") calls = {}
    )");

    late->luaBehaviour = bound;
    late->OnPointerClick(nullptr);
    bound->sceneObject()->SendMessage("AnimationEventCallback", "kick");
    RunUi("same(last.argument, 'kick')");
    EngineObject::DestroyImmediate(bound);
    animation->AnimationEventCallback("late");
    EXPECT_EQ(TakeCalls(), "card.animationEventCallback card.onDestroy card._onDestroy");
}

}
}
